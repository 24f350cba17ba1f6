/*
 * Shows a modal progress window during slow reads on the GUI thread. install puts one Watcher in a
 * static owner and registers it with db::setReadWatcher. begin restarts the delay clock and clears
 * cancellation. progress creates the window once the delay has passed, then pumps events about
 * every 40 ms, and its false return reports a cancel. end deletes the window, and uninstall
 * unregisters the watcher before freeing it.
 */
#include "core/ui/busyindicator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace ui {

namespace {

// Watches the reads of the GUI thread: after the delay it shows the indicator and lets the event
// loop run now and then (the indicator is modal, so only it takes input meanwhile).
class Watcher : public db::ReadWatcher {
  public:
    explicit Watcher(int delayMs)
        : m_delay(delayMs) {}
    void begin() override {
        m_started.start();
        m_cancelled = false;
    }
    bool progress(int rows) override {
        if (m_cancelled)
            return false;
        // Until the delay passes, progress returns true without touching the UI, so short reads
        // never show the window.
        if (!m_indicator) {
            if (m_started.elapsed() < m_delay)
                return true;
            m_indicator = new BusyIndicator(QApplication::activeWindow());
            m_indicator->setRows(rows);
            m_indicator->show();
            m_indicator->raise();
            // Events are processed right after showing so the window paints before the read goes
            // on.
            QCoreApplication::processEvents();
            m_pump.start();
        } else if (m_pump.elapsed() >= 40) {
            m_indicator->setRows(rows);
            QCoreApplication::processEvents();
            m_pump.restart();
        }
        // Once set, the flag makes every later progress call return false at once, until begin
        // clears it.
        m_cancelled = m_indicator && m_indicator->cancelled();
        return !m_cancelled;
    }
    void end() override {
        // The QPointer holds null if the window is already gone, and deleting null does nothing.
        delete m_indicator.data();
        m_indicator = nullptr;
    }
    BusyIndicator* indicator() const { return m_indicator; }

  private:
    int m_delay;
    QElapsedTimer m_started;
    QElapsedTimer m_pump;
    QPointer<BusyIndicator> m_indicator;
    bool m_cancelled = false;
};

std::unique_ptr<Watcher>& watcher() {
    static std::unique_ptr<Watcher> w;
    return w;
}

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_text(new QLabel(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), this)) {
    setObjectName(QStringLiteral("busyIndicator"));
    setWindowTitle(QStringLiteral("Aguarde"));
    setModal(true);
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    // Without autoDefault the button does not become the default when focused, so Enter does not
    // trigger Cancelar.
    m_cancel->setAutoDefault(false);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // moving: the total is not known
    bar->setTextVisible(false);
    bar->setMinimumWidth(260);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(bar);
    layout->addLayout(botoes);
    connect(m_cancel, &QPushButton::clicked, this, &BusyIndicator::reject);
    setRows(0);
}

void BusyIndicator::setRows(int rows) {
    m_text->setText(QStringLiteral("Carregando a lista... %1 registros lidos.")
                        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows)));
}

// Escape reaches this override too. The window stays open and is only marked; the watcher's next
// progress call reads the flag and stops the read.
void BusyIndicator::reject() {
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_text->setText(QStringLiteral("Cancelando..."));
}

void BusyIndicator::install(int delayMs) {
    // A second install replaces the earlier watcher and deletes it.
    watcher() = std::make_unique<Watcher>(delayMs);
    db::setReadWatcher(watcher().get());
}

void BusyIndicator::uninstall() {
    // Unregistering first means the db layer never keeps a pointer to a freed watcher.
    db::setReadWatcher(nullptr);
    watcher().reset();
}

BusyIndicator* BusyIndicator::current() {
    return watcher() ? watcher()->indicator() : nullptr;
}

} // namespace ui
