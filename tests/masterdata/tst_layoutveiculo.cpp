// Axle-layout pictures: the file of the picture folder (extension in any letter case, never outside
// the folder), the drawing read from the description, the neutral picture. With
// QUELMAR_CAPTURAS=<folder> every drawing is also saved there as PNG, to be looked at.

#include "core/db/sql.h"
#include "masterdata/layoutveiculo.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace layoutveiculo;

namespace {

// Writes a solid-colour 40x20 JPEG, the size arquivoDaPasta later expects from a picture read from
// file. A failing QVERIFY here returns only from this helper, so the calling test goes on and
// fails at its own checks.
void gravaJpeg(const QString& caminho, const QColor& cor) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(cor);
    QVERIFY(img.save(caminho, "JPG"));
}

} // namespace

// Builds a temporary root holding an "Eixos" picture folder, plus one picture beside that folder.
// The whole tree is removed when the test object is destroyed.
class TestLayoutVeiculo : public QObject {
    Q_OBJECT

    QTemporaryDir raiz;
    // The picture folder inside raiz. It is set in initTestCase and passed as the folder to
    // arquivoImagem and imagem. rotuloSemMensagem hands it over through QUELMAR_IMAGENS_EIXOS
    // instead.
    QString pasta;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(raiz.isValid());
        pasta = raiz.filePath(u"Eixos"_s);
        QVERIFY(QDir().mkpath(pasta));
        // The three pictures use the extensions "jpg", "JPG" and "Jpg". Each of them must still be
        // found from a description without an extension.
        gravaJpeg(QDir(pasta).filePath(u"6X4.jpg"_s), Qt::red);
        gravaJpeg(QDir(pasta).filePath(u"8X2.JPG"_s), Qt::green);
        gravaJpeg(QDir(pasta).filePath(u"Toco Especial.Jpg"_s), Qt::blue);
        // A picture beside the folder, and a link inside the folder that leads to it.
        gravaJpeg(raiz.filePath(u"FORA.jpg"_s), Qt::black);
        // The link sits inside pasta but leads to FORA.jpg outside it. The "link para fora" row
        // expects no file for it, so following the link must not count as a find.
        QFile::link(raiz.filePath(u"FORA.jpg"_s), QDir(pasta).filePath(u"LINK.jpg"_s));
    }

    void arquivoDaPasta_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("minusculas") << u"6X4"_s << u"6X4.jpg"_s;
        QTest::newRow("maiusculas") << u"8X2"_s << u"8X2.JPG"_s;
        QTest::newRow("mista") << u"Toco Especial"_s << u"Toco Especial.Jpg"_s;
        // A description with no matching picture gives an empty expected name. QFileInfo of an
        // empty path also yields an empty file name, so the comparison works.
        QTest::newRow("ausente") << u"4X2"_s << QString();
        // These rows reach for FORA.jpg or the folder itself. They expect no file, and the check
        // at the end of arquivoDaPasta also requires SemImagem for them.
        QTest::newRow("subindo") << u"../FORA"_s << QString();
        QTest::newRow("barra") << u"Eixos/6X4"_s << QString();
        QTest::newRow("contrabarra") << u"..\\FORA"_s << QString();
        QTest::newRow("pontos") << u".."_s << QString();
        QTest::newRow("link para fora") << u"LINK"_s << QString();
        QTest::newRow("vazia") << QString() << QString();
    }

    void arquivoDaPasta() {
        QFETCH(QString, descricao);
        QFETCH(QString, arquivo);
        // Only the file name is compared, so the test does not depend on how the returned path is
        // spelled.
        const QString achado = arquivoImagem(descricao, pasta);
        QCOMPARE(QFileInfo(achado).fileName(), arquivo);
        // imagem must always give a non-null picture. Without a file it is either drawn or the
        // neutral picture.
        const Imagem i = imagem(descricao, pasta, QSize(300, 150));
        QVERIFY(!i.imagem.isNull());
        if (!arquivo.isEmpty()) {
            QCOMPARE(i.origem, Origem::Arquivo);
            QCOMPARE(i.imagem.size(), QSize(40, 20));
        } else {
            QVERIFY(i.origem != Origem::Arquivo);
        }
        // A description that names a path opens nothing and draws nothing.
        if (descricao.contains(u".."_s) || descricao.contains(u'/') || descricao.contains(u'\\'))
            QCOMPARE(i.origem, Origem::SemImagem);
    }

    void leituraDaDescricao_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QList<int>>("eixosPorUnidade");
        QTest::addColumn<int>("tracao");
        QTest::addColumn<int>("direcionais");
        QTest::addColumn<bool>("duplo");
        // Per these rows, "6X4" is one unit of three axles with two driven and one steering.
        // Lower-case "4x4" is accepted too.
        QTest::newRow("4X2") << u"4X2"_s << QList<int>{2} << 1 << 1 << true;
        QTest::newRow("6X2") << u"6X2"_s << QList<int>{3} << 1 << 1 << true;
        QTest::newRow("6X4") << u"6X4"_s << QList<int>{3} << 2 << 1 << true;
        QTest::newRow("8X2") << u"8X2"_s << QList<int>{4} << 1 << 2 << true;
        QTest::newRow("4X4") << u"4x4"_s << QList<int>{2} << 2 << 1 << true;
        QTest::newRow("simples") << u"4X2 RODADO SIMPLES"_s << QList<int>{2} << 1 << 1 << false;
        QTest::newRow("semirreboque") << u"SEMIRREBOQUE 3 EIXOS"_s << QList<int>{3} << 0 << 0 << true;
        // Combination descriptions give one entry per unit: "BITREM 7 EIXOS" must give units of 3,
        // 2 and 2 axles.
        QTest::newRow("bitrem") << u"BITREM 7 EIXOS"_s << QList<int>{3, 2, 2} << 2 << 1 << true;
        QTest::newRow("rodotrem") << u"RODOTREM 9 EIXOS"_s << QList<int>{3, 2, 2, 2} << 2 << 2 << true;
        QTest::newRow("conjunto") << u"CAVALO 6X2 + SEMIRREBOQUE 2 EIXOS"_s << QList<int>{3, 2} << 1 << 1
                                  << true;
        QTest::newRow("truck") << u"TRUCK"_s << QList<int>{3} << 1 << 1 << true;
    }

    void leituraDaDescricao() {
        QFETCH(QString, descricao);
        QFETCH(QList<int>, eixosPorUnidade);
        QFETCH(int, tracao);
        QFETCH(int, direcionais);
        QFETCH(bool, duplo);
        // interpreta returns an empty optional when it cannot read the description. Otherwise it
        // returns the list of units, each with its axles.
        const auto u = interpreta(descricao);
        QVERIFY(u.has_value());
        QList<int> eixos;
        // The totals run over all units. The driven and steering flags are added as 0 or 1, so t
        // counts driven axles across the whole vehicle.
        int t = 0, d = 0;
        bool algumDuplo = false;
        for (const Unidade& un : *u) {
            eixos << int(un.eixos.size());
            for (const Eixo& e : un.eixos) {
                t += e.tracionado;
                d += e.direcional;
                algumDuplo = algumDuplo || e.duplo;
            }
        }
        QCOMPARE(eixos, eixosPorUnidade);
        QCOMPARE(t, tracao);
        QCOMPARE(d, direcionais);
        QCOMPARE(algumDuplo, duplo);
    }

    void descricaoIlegivelDaSemImagem_data() {
        QTest::addColumn<QString>("descricao");
        QTest::newRow("texto") << u"VEÍCULO ESPECIAL"_s;
        // These descriptions must be rejected: plain text, an odd count, more driven wheels than
        // wheels, and too many axles.
        QTest::newRow("impar") << u"5X2"_s;
        QTest::newRow("tracao demais") << u"4X6"_s;
        QTest::newRow("eixos demais") << u"SEMIRREBOQUE 20 EIXOS"_s;
    }

    void descricaoIlegivelDaSemImagem() {
        QFETCH(QString, descricao);
        QVERIFY(!interpreta(descricao).has_value());
        // An unreadable description still yields a picture of exactly the requested size, marked
        // as the neutral one.
        const Imagem i = desenha(descricao, QSize(320, 160));
        QCOMPARE(i.origem, Origem::SemImagem);
        QCOMPARE(i.imagem.size(), QSize(320, 160));
    }

    void cadaLayoutInstaladoEDesenhado() {
        // The layouts installed in the database, at least eight of them. They are drawn in code
        // order so the saved file numbers follow that order.
        const db::RowSet r = db::select(u"SELECT DESCRICAO FROM LAYOUTVEICULO ORDER BY CODLAYOUT"_s);
        QVERIFY(r.rowCount() >= 8);
        const QString capturas = qEnvironmentVariable("QUELMAR_CAPTURAS");
        for (int i = 0; i < r.rowCount(); ++i) {
            const QString d = r.value(i, 0).toString();
            // The "vazia" folder is never created, so no file can match and every installed layout
            // must be drawn.
            const Imagem img = imagem(d, raiz.filePath(u"vazia"_s), QSize(500, 230));
            QVERIFY2(img.origem == Origem::Desenho, qPrintable(d));
            // Something is drawn: more than the background colour.
            QVERIFY(img.imagem.pixelColor(250, 80) != img.imagem.pixelColor(2, 2) ||
                    img.imagem.pixelColor(120, 90) != img.imagem.pixelColor(2, 2));
            if (!capturas.isEmpty()) {
                QDir().mkpath(capturas);
                // The file is numbered from 1 by row position.
                img.imagem.save(QDir(capturas).filePath(u"eixos-%1.png"_s.arg(i + 1)));
            }
        }
        // The neutral picture is saved too, so it can be looked at beside the drawings.
        if (!capturas.isEmpty())
            desenha(u"VEÍCULO ESPECIAL"_s, QSize(500, 230))
                .imagem.save(QDir(capturas).filePath(u"eixos-sem.png"_s));
    }

    void rotuloSemMensagem() {
        testsupport::MessageRecorder caixas;
        // The picture folder reaches mostra only through this environment variable. It is unset at
        // the end so later tests do not see it.
        qputenv("QUELMAR_IMAGENS_EIXOS", pasta.toUtf8());
        QLabel l;
        l.resize(500, 230);
        mostra(&l, u"8X2"_s);
        // mostra stores the source on the label as lower-case text: "arquivo", "desenho" or
        // "semimagem".
        QCOMPARE(l.property("origem").toString(), u"arquivo"_s);
        mostra(&l, u"RODOTREM 9 EIXOS"_s);
        QCOMPARE(l.property("origem").toString(), u"desenho"_s);
        mostra(&l, u"../FORA"_s);
        QCOMPARE(l.property("origem").toString(), u"semimagem"_s);
        QVERIFY(!l.pixmap().isNull());
        // None of the three cases records a message box, not even the path outside the folder.
        QCOMPARE(caixas.messages.size(), 0);
        qunsetenv("QUELMAR_IMAGENS_EIXOS");
    }
};

QUELMAR_TEST_MAIN(TestLayoutVeiculo)
#include "tst_layoutveiculo.moc"
