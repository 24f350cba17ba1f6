#pragma once

#include <QPixmap>

/// The login screen's picture: a lorry on a mountain road, drawn rather than loaded.
QPixmap desenhaCaminhaoNaSerra(const QSize& size);
