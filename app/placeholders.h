#pragma once

#include "core/ui/screens.h"

/// A screen that exists for its place in the application but has no working contents (the
/// inactive layouts, and screens whose contents are not built yet): an empty window with its
/// caption and instance name. `className` is what the screen registry reports for it.
ui::Tela* criaTelaVazia(const char* className, const char* instance, const QString& caption, bool borderless);

/// The class name a registry entry stands for.
QString classeDaTela(const QObject* screen);
