#pragma once

#include "core/db/tconexao.h"

#include <QColor>
#include <QString>

class QComboBox;

/// The form helper most screens hold: combo loaders, single-value lookups, the text rules the
/// screens apply to typed values, the database-error translation and the zebra colours.
/// Every statement takes its values bound (`params`); statement errors (db::DbError) are not
/// caught here, the caller decides.
class TFuncoes {
public:
    TFuncoes() = default;
    static std::unique_ptr<TFuncoes> Create() { return std::make_unique<TFuncoes>(); }

    /// Every statement of this helper runs on a query made by it.
    TConexao FConexao;

    /// Empties the combo box (items and text), then adds column `pCampo` of every row in the
    /// statement's order (NULL adds an empty item). Nothing is selected afterwards. When the
    /// statement fails the combo box is left as it was.
    void CarregaCombo(QComboBox* pCombo, const QString& pSQL, const QString& pCampo, const db::Params& params = {});
    /// Appends column `pCampo` of every row and empties only the current text: the list is kept,
    /// so the caller empties it first (calling this twice lists every row twice).
    void CarregaComboDev(QComboBox* pCombo, const QString& pSQL, const QString& pCampo, const db::Params& params = {});

    /// Column `vCampo` of the first row as plain text; "" when there is no row or it is NULL.
    QString retornaCampos(const QString& vSQL, const QString& vCampo, const db::Params& params = {});
    /// Column `pCampo` of the first row as an integer; 0 when there is no row or it is NULL, so a
    /// name that matches nothing becomes key 0.
    qint64 retornaIdCombobox(const QString& vSQL, const QString& pCampo, const db::Params& params = {});

    /// The message for a violated vehicle uniqueness constraint named between the first "." and
    /// the first ")" of `mensagem`; any other text comes back unchanged.
    static QString retornaMessagemBanco(const QString& mensagem);
    /// "0" for the empty text only; blanks are not empty.
    static QString retornaZeroSeNullo(const QString& vValor);
    /// "" for exactly "0" or "0,00"; anything else unchanged.
    static QString retornaBrancoSeZero(const QString& vValor);
    /// "null" for a blank text, else " to_date('<data>','dd/mm/yyyy') " with `data` untrimmed.
    /// A text rule kept for its callers' vocabulary: statements bind dates, they never embed this.
    static QString retornaDataOuNull(const QString& data);
    /// Every comma replaced by a point.
    static QString trocavirgPPto(const QString& valor);
    /// "1.234,50": thousands grouped, always two decimals.
    static QString FormataNumeros(double vValor);

    /// Colours of one cell of a zebra-striped grid.
    struct CoresCelula {
        QColor fundo;
        QColor texto;
    };
    /// `registro` counts rows from 1 in the order shown. The original painted each cell twice
    /// (stripe, then the selection colours over it); the second pass covers the first entirely,
    /// so these are the colours that end on screen: odd rows #F3F3F3, even rows #CACACA, text
    /// #212121; a selected cell #575757 with text #F5F5F5.
    static CoresCelula ZebrarGrid(int registro, bool selecionado);
};
