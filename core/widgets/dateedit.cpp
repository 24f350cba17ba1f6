/*
 * Builds a date field that can be empty from a masked line edit and a drop-down button whose popup
 * window holds a calendar. Typed text is read back through text(), which treats a mask with no
 * digit as empty, and the date helpers parse and format "dd/mm/yyyy"; a calendar pick comes back
 * through setDate. Each text change emits textChanged, and emits dateChanged only when the parsed
 * date differs from m_lastDate. The event filter on the line edit opens the calendar from the
 * keyboard and puts the cursor at the day when an empty edit gets focus or a click.
 */
#include "core/widgets/dateedit.h"

#include "core/helpers/brasil.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Input mask with two, two and four required digits between fixed slashes, and '_' in unfilled
// places; text() relies on the slashes staying in the edit's text.
const QString kMask = QStringLiteral("99/99/9999;_");
} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
    , m_popup(new QWidget(this, Qt::Popup))
    , m_calendar(new QCalendarWidget(m_popup))
{
    m_edit->setObjectName(QStringLiteral("qt_dateedit_line"));
    m_edit->setInputMask(kMask);
    m_edit->installEventFilter(this);

    m_button->setObjectName(QStringLiteral("qt_dateedit_button"));
    m_button->setArrowType(Qt::DownArrow);
    // NoFocus means a click on the button does not take the focus from the line edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Calendário"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);

    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);

    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::onCalendarChosen);
    // clicked covers a mouse pick and activated covers Return or a double-click, so both close the
    // popup with the chosen day.
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::onCalendarChosen);
    connect(m_edit, &QLineEdit::textChanged, this, &DateEdit::onTextChanged);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
}

QString DateEdit::text() const
{
    // With an input mask QLineEdit::text() drops the blanks but keeps the slashes.
    const QString t = m_edit->text();
    // With no digit typed only the slashes are left, e.g. "//", and that counts as empty; a partly
    // typed "31/12/" is returned as it is.
    for (const QChar c : t)
        if (c.isDigit())
            return t;
    return {};
}

void DateEdit::setText(const QString& text)
{
    // Empty text clears the edit, a readable date is reformatted through setDate, and anything
    // else is shown as given so the operator can correct it.
    const brasil::Date d = brasil::readDate(text);
    if (d.isEmpty())
        m_edit->clear();
    else if (d.isValid())
        setDate(d.value);
    else
        m_edit->setText(text);
}

QDate DateEdit::date() const
{
    return brasil::readDate(text()).value;
}

void DateEdit::setDate(const QDate& date)
{
    if (!date.isValid()) {
        m_edit->clear();
        return;
    }
    m_edit->setText(brasil::formatDate(date));
}

void DateEdit::clear()
{
    m_edit->clear();
}

void DateEdit::setReadOnly(bool on)
{
    m_edit->setReadOnly(on);
    m_button->setEnabled(!on);
}

bool DateEdit::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    const QDate shown = date().isValid() ? date() : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_popup->adjustSize();
    // The popup goes below the widget, or above its top edge if it would pass the screen's usable
    // bottom. x is kept inside the usable area: with left 0, right 1919 and a 300 px wide popup, x
    // 1800 becomes 1619.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        const QSize size = m_popup->sizeHint();
        if (at.y() + size.height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - size.width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus();
}

void DateEdit::onCalendarChosen(const QDate& date)
{
    // The popup is hidden before the date is written and the focus returned, then editingFinished
    // reports the pick as a finished edit.
    m_popup->hide();
    setDate(date);
    m_edit->setFocus();
    Q_EMIT editingFinished();
}

void DateEdit::onTextChanged()
{
    Q_EMIT textChanged(text());
    const QDate d = date();
    // m_lastDate starts invalid, so typing "31/12/202" into an empty edit emits no dateChanged,
    // because both read as an invalid date.
    if (d != m_lastDate) {
        m_lastDate = d;
        Q_EMIT dateChanged(d);
    }
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
                showCalendar();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            // In an empty masked edit the digits must start at the day, wherever the click fell.
            if (isEmpty())
                QTimer::singleShot(0, m_edit, [e = m_edit] { e->setCursorPosition(0); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize DateEdit::sizeHint() const
{
    const QFontMetrics fm(m_edit->font());
    // Room for the masked text with one spare digit and 16 pixels of padding, plus the button and
    // one pixel of layout spacing.
    const int textWidth = fm.horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    return {textWidth + m_button->sizeHint().width() + 1, m_edit->sizeHint().height()};
}

QSize DateEdit::minimumSizeHint() const
{
    return sizeHint();
}
