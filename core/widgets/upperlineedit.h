#pragma once

#include <QLineEdit>

/// A text edit whose typed letters become capitals as they are typed, as the screens' editors do.
/// Pasted text is turned to capitals too, and never grows past maxLength().
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
    /// Off for edits whose text keeps its case (e-mail addresses).
    void setUpperCase(bool on) { m_upper = on; }
    bool upperCase() const { return m_upper; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTextEdited(const QString& text);
    bool m_upper = true;
};
