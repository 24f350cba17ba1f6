#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

/// A date edit that can be empty: the operator types the digits of "dd/mm/yyyy" (the slashes are
/// there already) or picks a day from the calendar that drops down from its button, F4 or
/// Alt+Down. Empty is a state of its own: text() is "" and date() is invalid.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// What is shown: "" when empty, "31/12/2026", or a partly typed "31/12/".
    QString text() const;
    /// Shows a "dd/mm/yyyy" text; "" empties the edit.
    void setText(const QString& text);
    /// Invalid when empty or when what is typed is not a date.
    QDate date() const;
    /// An invalid date empties the edit.
    void setDate(const QDate& date);
    void clear();
    bool isEmpty() const { return text().isEmpty(); }

    void setReadOnly(bool on);
    bool isReadOnly() const;

    /// Opens the calendar drop-down on the shown date (today when empty).
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }
    QLineEdit* lineEdit() const { return m_edit; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The shown date changed; invalid when the edit became empty or not a date.
    void dateChanged(const QDate& date);
    void textChanged(const QString& text);
    /// Return pressed or focus left the edit.
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextChanged();
    void onCalendarChosen(const QDate& date);

    QLineEdit* m_edit;
    QToolButton* m_button;
    QWidget* m_popup;
    QCalendarWidget* m_calendar;
    QDate m_lastDate;
};
