/*
 * Finds or draws the picture of an axle layout. pastaImagens picks the folder, and arquivoImagem
 * finds a matching JPEG inside it, refusing names that could leave it. imagem reads that file or
 * else calls desenha. desenha parses the description with interpreta, which splits it on "+" and
 * reads each part with trecho into units built by unidade, motriz and reboque. It then places the
 * units with posicoes and paints them from above, with a summary and a legend. mostra fits the
 * result into a label and records its origin.
 */
#include "masterdata/layoutveiculo.h"

#include "core/db/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace layoutveiculo {

// The QUELMAR_IMAGENS_EIXOS variable wins, then the "imagens/eixos" key of the INI file
// QUELMAR_CONFIG names (db::Settings::defaultIniPath() when unset), then the application data
// folder.
QString pastaImagens() {
    const QString env = qEnvironmentVariable("QUELMAR_IMAGENS_EIXOS");
    if (!env.isEmpty())
        return env;
    const QSettings ini(qEnvironmentVariable("QUELMAR_CONFIG", db::Settings::defaultIniPath()),
                        QSettings::IniFormat);
    const QString pasta = ini.value(QStringLiteral("imagens/eixos")).toString();
    if (!pasta.isEmpty())
        return pasta;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Imagens/Eixos"));
}

namespace {

// A description is a file name, never a path: nothing in it may lead out of the folder.
bool nomeSeguro(const QString& descricao) {
    // Blank is refused, and so is ".." anywhere in the name, even inside "A..B".
    if (descricao.trimmed().isEmpty() || descricao.contains(QLatin1String("..")))
        return false;
    for (const QChar c : descricao)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

QString arquivoImagem(const QString& descricao, const QString& pasta) {
    if (!nomeSeguro(descricao) || pasta.isEmpty())
        return {};
    const QDir dir(pasta);
    // Empty when the folder does not exist, which ends the search.
    const QString pastaCanonica = dir.canonicalPath();
    if (pastaCanonica.isEmpty())
        return {};
    const QString procurado = descricao + QStringLiteral(".jpg");
    // The name as the description spells it, the extension in any letter case; failing that, a
    // name that differs only in letter case, as the folder of a case-blind file system would find.
    QString exato;
    QString semCaixa;
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& f : arquivos) {
        const QString nome = f.fileName();
        // The whole name is compared case-blind, so "6X4" matches both "6X4.jpg" and "6x4.JPG".
        if (nome.compare(procurado, Qt::CaseInsensitive) != 0)
            continue;
        // The first match spelling the description exactly before the extension wins: "6X4.JPG"
        // goes to exato, "6x4.jpg" to semCaixa.
        if (nome.left(descricao.size()) == descricao && exato.isEmpty())
            exato = f.filePath();
        else if (semCaixa.isEmpty())
            semCaixa = f.filePath();
    }
    const QString escolhido = exato.isEmpty() ? semCaixa : exato;
    if (escolhido.isEmpty())
        return {};
    // A link in the folder must not lead out of it.
    const QString canonico = QFileInfo(escolhido).canonicalFilePath();
    // The appended "/" keeps a sibling folder such as ".../Eixos2" from passing for ".../Eixos".
    if (!canonico.startsWith(pastaCanonica + QLatin1Char('/')))
        return {};
    // The listed path is returned, not the canonical one.
    return escolhido;
}

namespace {

// The first `direcionais` axles steer; only the others get dual wheels, and only when duplo.
Unidade unidade(Unidade::Tipo tipo, int eixos, int direcionais, int tracionados, bool duplo) {
    Unidade u;
    u.tipo = tipo;
    for (int i = 0; i < eixos; ++i) {
        Eixo e;
        e.direcional = i < direcionais;
        e.duplo = duplo && !e.direcional;
        u.eixos << e;
    }
    // Drive goes to the rear axles first, front to back; beyond them to the steering axles (4X4).
    int resta = tracionados;
    // For 6X4 (3 axles, 1 steering, 2 driven), axles 1 and 2 are driven; for 4X4 (2 axles, 1
    // steering, 2 driven), axle 1 and then axle 0.
    for (int i = direcionais; i < eixos && resta > 0; ++i, --resta)
        u.eixos[i].tracionado = true;
    for (int i = 0; i < direcionais && resta > 0; ++i, --resta)
        u.eixos[i].tracionado = true;
    return u;
}

Unidade motriz(Unidade::Tipo tipo, int eixos, int tracionados, bool duplo) {
    // Four axles or more: two steering axles in front (8X2, 8X4).
    const int direcionais = eixos >= 4 ? 2 : 1;
    return unidade(tipo, eixos, direcionais, tracionados, duplo);
}

Unidade reboque(Unidade::Tipo tipo, int eixos) {
    // A drawbar trailer or dolly steers with its front axle.
    return unidade(tipo, eixos, tipo == Unidade::Reboque ? 1 : 0, 0, true);
}

std::optional<QList<Unidade>> trecho(const QString& texto) {
    // The text is upper case here, so "6x4" already reads as "6X4"; spaces around the X are
    // allowed.
    static const QRegularExpression rodas(QStringLiteral("(\\d+)\\s*X\\s*(\\d+)"));
    // Reads "1 EIXO" as well as "3 EIXOS".
    static const QRegularExpression eixos(QStringLiteral("(\\d+)\\s*EIXOS?\\b"));
    const bool simples = texto.contains(QLatin1String("SIMPLES"));
    const bool cavalo = texto.contains(QLatin1String("CAVALO")) || texto.contains(QLatin1String("TRATOR"));
    const QRegularExpressionMatch r = rodas.match(texto);
    const QRegularExpressionMatch e = eixos.match(texto);
    const int nEixos = e.hasMatch() ? e.captured(1).toInt() : 0;

    // A wheel formula is read before any word: "6X4" gives a truck of 3 axles, 2 of them driven.
    // Positions must be even from 4 to 10, and traction even from 2 up to the positions, so "6X3"
    // or "12X4" yield nothing.
    if (r.hasMatch()) {
        const int posicoes = r.captured(1).toInt();
        const int tracao = r.captured(2).toInt();
        if (posicoes < 4 || posicoes > 10 || posicoes % 2 || tracao < 2 || tracao > posicoes || tracao % 2)
            return std::nullopt;
        return QList<Unidade>{
            motriz(cavalo ? Unidade::Cavalo : Unidade::Caminhao, posicoes / 2, tracao / 2, !simples)};
    }
    // Combinations: a tractor (three axles when the count is odd) and two or three semitrailers,
    // a rodotrem with a dolly between its two.
    const bool bitrem = texto.contains(QLatin1String("BITREM"));
    const bool tritrem = texto.contains(QLatin1String("TRITREM"));
    const bool rodotrem = texto.contains(QLatin1String("RODOTREM"));
    if (bitrem || tritrem || rodotrem) {
        if (nEixos < 5 || nEixos > 13)
            return std::nullopt;
        // BITREM 7 EIXOS: the count is odd, so a 3-axle tractor, leaving 4 axles for 2
        // semitrailers of 2. RODOTREM 9 EIXOS: tractor 3, dolly 2, two semitrailers of 2. TRITREM
        // 6 EIXOS: the tractor's 2 leave 4, not divisible by 3, so nothing.
        const int trator = nEixos % 2 ? 3 : 2;
        const int carretas = tritrem ? 3 : 2;
        const int dolly = rodotrem ? 2 : 0;
        const int resto = nEixos - trator - dolly;
        if (resto < carretas || resto % carretas)
            return std::nullopt;
        // The tractor drives 2 axles when it has 3, else 1.
        QList<Unidade> u{motriz(Unidade::Cavalo, trator, trator == 3 ? 2 : 1, true)};
        for (int i = 0; i < carretas; ++i) {
            if (rodotrem && i == 1)
                u << reboque(Unidade::Reboque, dolly);
            u << reboque(Unidade::Semirreboque, resto / carretas);
        }
        return u;
    }
    const bool semi =
        texto.contains(QLatin1String("SEMIRREBOQUE")) || texto.contains(QLatin1String("CARRETA"));
    // "SEMIRREBOQUE" contains "REBOQUE", so a semitrailer is ruled out first.
    const bool reb =
        !semi && (texto.contains(QLatin1String("REBOQUE")) || texto.contains(QLatin1String("DOLLY")));
    if ((semi || reb) && nEixos >= 1 && nEixos <= 6)
        return QList<Unidade>{reboque(semi ? Unidade::Semirreboque : Unidade::Reboque, nEixos)};
    // A tractor without a wheel formula needs its axle count, from 2 to 4.
    if (cavalo && nEixos >= 2 && nEixos <= 4)
        return QList<Unidade>{motriz(Unidade::Cavalo, nEixos, nEixos >= 3 ? 2 : 1, !simples)};
    // The Brazilian names of rigid trucks.
    if (texto.contains(QLatin1String("BITRUCK")))
        return QList<Unidade>{motriz(Unidade::Caminhao, 4, 1, !simples)};
    // Reached only when "BITRUCK" did not match, since that word also contains "TRUCK".
    if (texto.contains(QLatin1String("TRUCK")))
        return QList<Unidade>{motriz(Unidade::Caminhao, 3, 1, !simples)};
    if (texto.contains(QLatin1String("TOCO")))
        return QList<Unidade>{motriz(Unidade::Caminhao, 2, 1, !simples)};
    return std::nullopt;
}

} // namespace

std::optional<QList<Unidade>> interpreta(const QString& descricao) {
    // Upper-cased once, so every word and formula in trecho matches in any letter case.
    const QString texto = descricao.toUpper();
    QList<Unidade> unidades;
    // Each "+" part must read on its own; a blank part, as from a trailing "+" or an empty
    // description, makes the whole description unreadable.
    for (const QString& parte : texto.split(QLatin1Char('+'))) {
        const auto u = trecho(parte.trimmed());
        if (!u)
            return std::nullopt;
        unidades << *u;
    }
    int total = 0;
    for (const Unidade& u : unidades)
        total += int(u.eixos.size());
    // More than 14 axles in all is refused.
    if (unidades.isEmpty() || total > 14)
        return std::nullopt;
    return unidades;
}

namespace {

const QColor kFundo(0xF4, 0xF6, 0xF8);
const QColor kTexto(0x30, 0x30, 0x30);
const QColor kCarroceria(0xC9, 0xD6, 0xE3);
const QColor kCabine(0x4A, 0x6F, 0x96);
const QColor kContorno(0x3A, 0x4A, 0x5A);
const QColor kTracao(0x22, 0x22, 0x22);
const QColor kLivre(0x9A, 0x9A, 0x9A);
const QColor kDirecional(0xFF, 0xFF, 0xFF);

// Positions along the vehicle in axle pitches (1.0 = the distance between two grouped axles).
struct Posicoes {
    double inicio = 0;   // front of the unit
    double fim = 0;      // rear of the unit
    double cabine = 0;   // length of the cab (trucks and tractors)
    QList<double> eixos; // axle positions
};

// Places one unit in axle pitches; desenha multiplies these by its scale.
Posicoes posicoes(const Unidade& u) {
    Posicoes p;
    int direcionais = 0;
    for (const Eixo& e : u.eixos)
        direcionais += e.direcional ? 1 : 0;
    const int n = int(u.eixos.size());
    double x = 0;
    // Truck 6X4: axles at 0.85, 5.25 and 6.25, the 3.4 gap opening before the first non-steering
    // axle, ending at 8.15. A tractor's gap is 2.4, and it ends one pitch after its last axle.
    if (u.tipo == Unidade::Caminhao || u.tipo == Unidade::Cavalo) {
        p.cabine = 1.7;
        x = 0.85;
        for (int i = 0; i < n; ++i) {
            // i > 0 keeps a unit without steering axles from opening the gap before its first
            // axle.
            if (i == direcionais && i > 0)
                x += u.tipo == Unidade::Cavalo ? 2.4 : 3.4;
            p.eixos << x;
            x += 1.0;
        }
        p.fim = x + (u.tipo == Unidade::Cavalo ? 0.0 : 0.9);
    } else if (u.tipo == Unidade::Reboque) {
        x = 1.4; // the drawbar
        for (int i = 0; i < n; ++i) {
            p.eixos << x;
            // A two-axle dolly: axles at 1.4 and 3.0, ending at 4.0.
            x += i == 0 && n > 1 ? 1.6 : 1.0;
        }
        p.fim = x;
    } else {
        // The first axle sits at 7 − n but not before 4, so semitrailers of 1 to 3 axles all end
        // at 7.3, and each further axle adds a pitch.
        x = std::max(4.0, 7.0 - n); // the load in front of the axle group
        for (int i = 0; i < n; ++i) {
            p.eixos << x;
            x += 1.0;
        }
        p.fim = x + 0.3;
    }
    return p;
}

void desenhaRoda(QPainter& pt, const QRectF& r, const Eixo& e) {
    // Steering wheels get a heavier outline; the fill shows driven, else steering, else free.
    pt.setPen(QPen(kContorno, e.direcional ? 1.8 : 1.0));
    pt.setBrush(e.tracionado ? kTracao : (e.direcional ? kDirecional : kLivre));
    pt.drawRoundedRect(r, r.height() * 0.25, r.height() * 0.25);
}

void legenda(QPainter& pt, QPointF em, double lado, const QColor& cor, double traco, const QString& texto) {
    pt.setPen(QPen(kContorno, traco));
    pt.setBrush(cor);
    // The swatch is 1.6 sides wide and the text starts at 2.2 sides, which desenha's legend width
    // assumes.
    pt.drawRoundedRect(QRectF(em.x(), em.y() - lado / 2, lado * 1.6, lado), 2, 2);
    pt.setPen(kTexto);
    pt.drawText(QPointF(em.x() + lado * 2.2, em.y() + pt.fontMetrics().ascent() / 2.0 - 1), texto);
}

QString resumo(const QList<Unidade>& unidades) {
    int eixos = 0;
    int tracao = 0;
    bool duplo = false;
    for (const Unidade& u : unidades)
        for (const Eixo& e : u.eixos) {
            ++eixos;
            tracao += e.tracionado ? 1 : 0;
            duplo = duplo || e.duplo;
        }
    // CAVALO 6X2 + SEMIRREBOQUE 3 EIXOS gives "6 eixos · 1 de tração · rodado duplo · 2 unidades";
    // duplo holds if any axle is dual.
    QString s = eixos == 1 ? QStringLiteral("1 eixo") : QStringLiteral("%1 eixos").arg(eixos);
    if (tracao > 0)
        s += tracao == 1 ? QStringLiteral(" · 1 de tração") : QStringLiteral(" · %1 de tração").arg(tracao);
    s += duplo ? QStringLiteral(" · rodado duplo") : QStringLiteral(" · rodado simples");
    if (unidades.size() > 1)
        s += QStringLiteral(" · %1 unidades").arg(unidades.size());
    return s;
}

QImage semImagem(const QSize& tamanho) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(kFundo);
    QPainter pt(&img);
    pt.setRenderHint(QPainter::Antialiasing);
    // The frame is 35% of the smaller side tall and 1.4 times that wide, set a little above
    // centre, with the caption under it.
    const double lado = std::min(tamanho.width(), tamanho.height()) * 0.35;
    const QRectF quadro(tamanho.width() / 2.0 - lado * 0.7, tamanho.height() / 2.0 - lado * 0.75, lado * 1.4,
                        lado);
    pt.setPen(QPen(kLivre, 2));
    pt.setBrush(Qt::NoBrush);
    pt.drawRoundedRect(quadro, 4, 4);
    QPainterPath monte;
    monte.moveTo(quadro.left() + 6, quadro.bottom() - 6);
    monte.lineTo(quadro.left() + quadro.width() * 0.4, quadro.top() + quadro.height() * 0.45);
    monte.lineTo(quadro.left() + quadro.width() * 0.6, quadro.top() + quadro.height() * 0.7);
    monte.lineTo(quadro.left() + quadro.width() * 0.75, quadro.top() + quadro.height() * 0.55);
    monte.lineTo(quadro.right() - 6, quadro.bottom() - 6);
    pt.drawPath(monte);
    pt.drawEllipse(QPointF(quadro.right() - quadro.width() * 0.25, quadro.top() + quadro.height() * 0.28),
                   lado * 0.08, lado * 0.08);
    QFont f = pt.font();
    f.setPointSizeF(std::max(9.0, lado * 0.16));
    pt.setFont(f);
    pt.setPen(kLivre.darker(130));
    pt.drawText(QRectF(0, quadro.bottom() + 4, tamanho.width(), pt.fontMetrics().height() + 4),
                Qt::AlignCenter, QStringLiteral("sem imagem"));
    return img;
}

} // namespace

Imagem desenha(const QString& descricao, const QSize& tamanho) {
    // nomeSeguro also gates the drawing, so a description with a separator, "..", a colon or a
    // control character gets "sem imagem" even if it would read.
    const auto unidades = nomeSeguro(descricao) ? interpreta(descricao) : std::nullopt;
    if (!unidades)
        return {semImagem(tamanho), Origem::SemImagem};

    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(kFundo);
    QPainter pt(&img);
    pt.setRenderHint(QPainter::Antialiasing);
    QFont fonte = pt.font();
    // Text size is one 28th of the height, held between 7.5 and 11 points.
    fonte.setPointSizeF(std::clamp(tamanho.height() / 28.0, 7.5, 11.0));
    pt.setFont(fonte);
    const double linha = pt.fontMetrics().height();

    // Front at the left, one unit after the other with a coupling gap between them.
    const double margem = std::max(10.0, tamanho.width() * 0.03);
    const double folga = 0.7;
    QList<Posicoes> pos;
    double total = 0;
    for (const Unidade& u : *unidades) {
        pos << posicoes(u);
        // Each unit after the first adds the 0.7 gap before it, as the drawing loop places it.
        total += pos.last().fim + (pos.size() > 1 ? folga : 0.0);
    }
    // 3.4 text lines are kept below the vehicle for the description, summary and legend.
    const double alturaUtil = tamanho.height() - 2 * margem - 3.4 * linha;
    // Pixels per pitch: the whole train fits the width, and a vehicle two pitches wide fits the
    // usable height.
    const double escala = std::min((tamanho.width() - 2 * margem) / total, alturaUtil / 2.0);
    const double largura = std::min(escala * 2.0, alturaUtil); // width of a vehicle seen from above
    const double meio = margem + alturaUtil / 2.0;
    const double xTotal = total * escala;
    double x0 = (tamanho.width() - xTotal) / 2.0;

    // A wheel is 0.8 pitch long and 13% of the vehicle width across.
    const double rodaL = escala * 0.8;
    const double rodaA = largura * 0.13;
    for (int i = 0; i < unidades->size(); ++i) {
        const Unidade& u = unidades->at(i);
        const Posicoes& p = pos.at(i);
        if (i > 0) {
            // The coupling: a bar across the gap on the centre line.
            pt.setPen(QPen(kContorno, 2.5));
            // The bar starts 2 pixels into the previous unit and reaches 1.0 pitch into a drawbar
            // trailer, 0.6 into others.
            pt.drawLine(QPointF(x0 - folga * escala - 2, meio),
                        QPointF(x0 + (u.tipo == Unidade::Reboque ? 1.0 : 0.6) * escala, meio));
        }
        // A drawbar trailer's body starts one pitch back; the drawbar lines from x0 fill that
        // space.
        const double inicio = x0 + (u.tipo == Unidade::Reboque ? 1.0 * escala : 0.0);
        // Inset by half a wheel width on each side, so the wheels stand out beyond the body.
        const QRectF corpo(inicio, meio - largura / 2 + rodaA * 0.5, x0 + p.fim * escala - inicio,
                           largura - rodaA);
        pt.setPen(QPen(kContorno, 1.2));
        pt.setBrush(kCarroceria);
        if (u.tipo == Unidade::Cavalo) {
            // A tractor: the chassis rails and the fifth wheel over its rear axles.
            const QRectF chassi(corpo.left(), meio - largura * 0.18, corpo.width(), largura * 0.36);
            pt.drawRect(chassi);
            // Midway between the last two axles when there are more than two, else on the last: a
            // 3-axle tractor with axles at 0.85, 4.25 and 5.25 gets it at 4.75.
            const double quinta =
                (p.eixos.last() + p.eixos.at(p.eixos.size() > 2 ? p.eixos.size() - 2 : p.eixos.size() - 1)) /
                2.0;
            pt.setBrush(kContorno.lighter(160));
            pt.drawEllipse(QPointF(x0 + quinta * escala, meio), largura * 0.2, largura * 0.2);
        } else {
            pt.drawRoundedRect(corpo, 3, 3);
        }
        if (u.tipo == Unidade::Caminhao || u.tipo == Unidade::Cavalo) {
            pt.setBrush(kCabine);
            pt.drawRoundedRect(QRectF(x0, corpo.top(), p.cabine * escala, corpo.height()), 5, 5);
        }
        if (u.tipo == Unidade::Reboque) {
            pt.setPen(QPen(kContorno, 2));
            pt.drawLine(QPointF(x0, meio), QPointF(inicio, meio - largura * 0.25));
            pt.drawLine(QPointF(x0, meio), QPointF(inicio, meio + largura * 0.25));
        }
        for (int k = 0; k < u.eixos.size(); ++k) {
            const Eixo& e = u.eixos.at(k);
            const double x = x0 + p.eixos.at(k) * escala;
            pt.setPen(QPen(kContorno, e.tracionado ? 3.0 : 1.8));
            // Driven axles get a thicker line and a block at the centre.
            pt.drawLine(QPointF(x, meio - largura / 2 + rodaA), QPointF(x, meio + largura / 2 - rodaA));
            if (e.tracionado) {
                pt.setBrush(kTracao);
                pt.drawRect(QRectF(x - rodaL * 0.22, meio - rodaA * 0.45, rodaL * 0.44, rodaA * 0.9));
            }
            // -1 is the upper side and 1 the lower; roda(desloc) moves a wheel inward from that
            // edge, putting the second wheel of a dual pair 1.12 wheel widths in.
            for (const int lado : {-1, 1}) {
                const double borda = meio + lado * largura / 2;
                auto roda = [&](double desloc) {
                    const double y = borda - lado * desloc;
                    return QRectF(x - rodaL / 2, lado < 0 ? y : y - rodaA, rodaL, rodaA);
                };
                desenhaRoda(pt, roda(0), e);
                if (e.duplo)
                    desenhaRoda(pt, roda(rodaA * 1.12), e);
            }
        }
        // Advances by the same fim plus gap that total summed, so the train ends where the
        // centring assumed.
        x0 += (p.fim + folga) * escala;
    }

    // The description, what the drawing read from it, and the legend.
    double y = meio + largura / 2 + linha * 0.6;
    QFont negrito = fonte;
    negrito.setBold(true);
    pt.setFont(negrito);
    pt.setPen(kTexto);
    pt.drawText(QRectF(0, y, tamanho.width(), linha), Qt::AlignCenter, descricao);
    pt.setFont(fonte);
    y += linha;
    pt.drawText(QRectF(0, y, tamanho.width(), linha), Qt::AlignCenter, resumo(*unidades));
    y += linha * 1.4;
    const double lado = linha * 0.6;
    const QString t1 = QStringLiteral("tração"), t2 = QStringLiteral("livre"),
                  t3 = QStringLiteral("direcional");
    const QFontMetricsF fm(fonte);
    // Three swatches with their text offsets, the three texts, and two 2.5-side gaps between
    // entries, so the legend can be centred.
    const double larguraLegenda = 3 * lado * 2.2 + fm.horizontalAdvance(t1) + fm.horizontalAdvance(t2) +
                                  fm.horizontalAdvance(t3) + 2 * lado * 2.5;
    double lx = (tamanho.width() - larguraLegenda) / 2.0;
    legenda(pt, QPointF(lx, y), lado, kTracao, 1.0, t1);
    lx += lado * 2.2 + fm.horizontalAdvance(t1) + lado * 2.5;
    legenda(pt, QPointF(lx, y), lado, kLivre, 1.0, t2);
    lx += lado * 2.2 + fm.horizontalAdvance(t2) + lado * 2.5;
    legenda(pt, QPointF(lx, y), lado, kDirecional, 1.8, t3);
    return {img, Origem::Desenho};
}

Imagem imagem(const QString& descricao, const QString& pasta, const QSize& tamanho) {
    const QString arquivo = arquivoImagem(descricao, pasta);
    if (!arquivo.isEmpty()) {
        QImageReader leitor(arquivo);
        // The format comes from the content, so a ".jpg" holding another format still reads; a
        // file that fails to read falls back to the drawing.
        leitor.setDecideFormatFromContent(true);
        QImage lida = leitor.read();
        if (!lida.isNull())
            return {lida, Origem::Arquivo};
    }
    return desenha(descricao, tamanho);
}

void mostra(QLabel* alvo, const QString& descricao) {
    // At least 200×120 pixels, even for a smaller label.
    const QSize area = alvo->contentsRect().size().expandedTo(QSize(200, 120));
    const Imagem i = imagem(descricao, pastaImagens(), area);
    QImage cabe = i.imagem;
    // Only shrunk to fit, never enlarged, with the aspect ratio kept.
    if (cabe.width() > area.width() || cabe.height() > area.height())
        cabe = cabe.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    alvo->setPixmap(QPixmap::fromImage(cabe));
    // Indexed by Origem, so the names follow the enum's order.
    static const char* const nomes[] = {"arquivo", "desenho", "semimagem"};
    alvo->setProperty("origem", QString::fromLatin1(nomes[int(i.origem)]));
}

} // namespace layoutveiculo
