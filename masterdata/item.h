#pragma once

#include "core/ui/screens.h"

class QPushButton;
class UpperLineEdit;

/// Item entry: adds an expense item (`operacao` 0) or renames the item `iditem`. Opened modeless
/// by the item search, which sets the mode and the edit first.
class Tf_Item : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Item(QWidget* parent = nullptr);
    ~Tf_Item() override;

    /// 0: "Cadastrar" inserts a new item; any other value: it renames the item `iditem`.
    int operacao = 0;
    /// The item being renamed: the row that filled the edit, whatever row the search shows now.
    qint64 iditem = 0;

    UpperLineEdit* edtItem = nullptr;
    QPushButton* cxButton1 = nullptr;

    /// "Cadastrar": inserts or renames, re-reads the item search's list and closes. A name another
    /// item has is refused (expense lines find items by name); a refusal or a failure keeps the
    /// entry open with what was typed.
    void cxButton1Click();
};

extern Tf_Item* f_Item;
