#pragma once

#include "core/ui/screens.h"

/// Refuelling search: refuellings by date and branch, and the way to a new refuelling alone.
class Tf_CAbastecimento1 : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_CAbastecimento1(QWidget* parent = nullptr);
};

extern Tf_CAbastecimento1* f_CAbastecimento1;
