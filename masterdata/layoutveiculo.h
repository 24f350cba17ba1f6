#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;

/// Pictures of the axle layouts. A layout's picture is the JPEG file named after its description
/// in the picture folder; where there is none, the layout is drawn from what its description says
/// ("6X4", "SEMIRREBOQUE 3 EIXOS", "BITREM 7 EIXOS", "CAVALO 6X2 + SEMIRREBOQUE 3 EIXOS"), and a
/// description the drawing cannot read gets a neutral "sem imagem" picture. Nothing here shows a
/// message: a missing picture is not an error.
namespace layoutveiculo {

/// The picture folder: `[imagens] eixos` of the INI file, overridden by QUELMAR_IMAGENS_EIXOS;
/// by default the folder "Imagens/Eixos" in the application's data folder.
QString pastaImagens();

/// The file of a description inside `pasta`: "<descrição>.jpg", the extension in any letter case.
/// Empty when there is none, and always empty for a description that could lead out of the folder
/// (a path separator, "..", a drive colon, a control character) or is blank.
QString arquivoImagem(const QString& descricao, const QString& pasta);

/// One axle as drawn.
struct Eixo {
    bool direcional = false; ///< steering axle
    bool tracionado = false; ///< driven axle
    bool duplo = false;      ///< dual wheels at each end
};

/// One vehicle of a layout: a truck or tractor, or a trailer behind it.
struct Unidade {
    enum Tipo { Caminhao, Cavalo, Semirreboque, Reboque };
    Tipo tipo = Caminhao;
    QList<Eixo> eixos;
};

/// The units a description names, front first; nothing when the drawing cannot read it.
std::optional<QList<Unidade>> interpreta(const QString& descricao);

enum class Origem { Arquivo, Desenho, SemImagem };

struct Imagem {
    QImage imagem;
    Origem origem = Origem::SemImagem;
};

/// The drawing of a description (or the "sem imagem" picture), `tamanho` pixels.
Imagem desenha(const QString& descricao, const QSize& tamanho);

/// The picture of a layout: the readable file of the folder, else the drawing.
Imagem imagem(const QString& descricao, const QString& pasta, const QSize& tamanho);

/// Shows the picture of a layout in a label, fitted to it. The label's property "origem" tells
/// where the picture came from ("arquivo", "desenho" or "semimagem").
void mostra(QLabel* alvo, const QString& descricao);

} // namespace layoutveiculo
