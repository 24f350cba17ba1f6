#pragma once

#include "core/db/rowset.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QPushButton;

namespace ui {

/// The small window shown over the screen while a list takes long to read: "Carregando..." with
/// the rows read so far and "Cancelar". Escape or the button stop the read; the list then stays
/// empty, never half-filled.
class BusyIndicator : public QDialog {
    Q_OBJECT
  public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    void setRows(int rows);
    bool cancelled() const { return m_cancelled; }

    /// Shows the indicator for the lists read on this (the GUI) thread once a read takes longer
    /// than `delayMs`; the application installs it once, with the default delay.
    static void install(int delayMs = 250);
    static void uninstall();
    /// The indicator of the read in progress, if shown.
    static BusyIndicator* current();

    void reject() override;

  private:
    QLabel* m_text;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};

} // namespace ui
