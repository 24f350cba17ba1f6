#pragma once

#include <QComboBox>

class UpperLineEdit;

/// An editable drop-down whose typed letters become capitals. Typing never adds to the list;
/// the list is filled by the loaders (TFuncoes::CarregaCombo empties it first,
/// TFuncoes::CarregaComboDev appends) or by addItem()/clear(). While the completion list shows,
/// Enter or Tab takes its highlighted entry, or the first one when none is highlighted ("ALIMENT"
/// becomes "ALIMENTAÇÃO"); Tab then moves on as usual.
class UpperComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit UpperComboBox(QWidget* parent = nullptr);

    /// The shown text (typed or chosen).
    QString text() const { return currentText(); }
    /// Shows `text`, choosing the matching item when the list has one.
    void setText(const QString& text);
    /// Empties the list only; the shown text stays.
    void clearItems();
    /// Longest text that can be typed (the column's width).
    void setMaxLength(int length);
    UpperLineEdit* upperLineEdit() const { return m_edit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UpperLineEdit* m_edit;
};
