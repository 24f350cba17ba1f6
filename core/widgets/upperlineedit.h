#pragma once

#include <QLineEdit>

/// A text edit whose typed letters become capitals as they are typed, as the screens' editors do.
/// Pasted text is turned to capitals too, and never grows past maxLength().
///
/// Whatever reaches it (typed, pasted, set) loses its control characters (a NUL, a tab or a line
/// break pasted from elsewhere has no place in a one-line field), and maxLength() counts characters
/// as the database columns do: a character outside the basic plane (an emoji) is one, and is never
/// cut in half.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
    /// Off for edits whose text keeps its case (e-mail addresses).
    void setUpperCase(bool on) { m_upper = on; }
    bool upperCase() const { return m_upper; }

    /// The longest text in characters (hides QLineEdit's, which counts UTF-16 units).
    void setMaxLength(int characters);
    int maxLength() const { return m_maxCharacters; }

    /// `text` without control characters or broken surrogate halves, cut to `characters`
    /// characters without splitting one.
    static QString cleaned(const QString& text, int characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void onTextChanged(const QString& text);
    bool m_upper = true;
    bool m_cleaning = false;
    int m_maxCharacters = 32767;
};
