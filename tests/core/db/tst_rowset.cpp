// Lists read into the column store: values come back as they were read (types, NULLs), repeated
// texts are shared, look-ups fill names, and a long read can be cancelled without a half list.

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/ui/busyindicator.h"
#include "core/widgets/datagrid.h"
#include "tests/support/testsupport.h"

#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The numbers 1..n, with a repeated text and a NULL every tenth row, on either engine.
QString serie(int n)
{
    // The recursive query counts X from 1 to n. The doubled percent signs survive arg and are then
    // turned into SQL modulo. For n = 11, NOME runs 'FILIAL 1', 'FILIAL 2', 'FILIAL 0' and so on,
    // is NULL at X = 10, and is 'FILIAL 2' at X = 11, so every NOME is one of three names or NULL.
    return u"WITH RECURSIVE S(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM S WHERE X < %1) "
           "SELECT X, X * 0.5 AS METADE, CASE WHEN X %% 10 = 0 THEN NULL ELSE 'FILIAL ' || CAST(X %% 3 AS VARCHAR(5)) END AS NOME "
           "FROM S ORDER BY X"_s.arg(n).replace(u"%%"_s, u"%"_s);
}

} // namespace

class TestRowSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Several rows mix NULLs of different declared types. These check that a NULL keeps its own
    // type instead of taking the type of the column's other values.
    void valuesKeepTheirTypes_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("inteiros") << QVariantList{qlonglong(1), QVariant(), qlonglong(-7)};
        QTest::newRow("int") << QVariantList{1, 2, QVariant(QMetaType::fromType<int>())};
        QTest::newRow("reais") << QVariantList{1234.5, QVariant(QMetaType::fromType<double>()), 0.1};
        QTest::newRow("datas") << QVariantList{QDate(2026, 3, 9), QVariant(QMetaType::fromType<QDate>()), QDate(1900, 1, 1)};
        QTest::newRow("textos") << QVariantList{u"A"_s, u"B"_s, u"A"_s, QString(), u""_s, QVariant()};
        QTest::newRow("misturados") << QVariantList{QDate(2026, 3, 9), u"2026-03-02"_s, QVariant(), 0.1, qlonglong(3)};
        QTest::newRow("nulos diferentes") << QVariantList{QVariant(), QVariant(QMetaType::fromType<double>()), 2.0};
        QTest::newRow("data invalida") << QVariantList{QDate(2026, 1, 1), QDate(), QVariant()};
    }

    // Only column C gets a value, so OUTRA must read back as an invalid QVariant on every row.
    // Reading with "c" shows that column names match regardless of case. The copy check shows that
    // writing to a copy detaches it from the original.
    void valuesKeepTheirTypes()
    {
        QFETCH(QVariantList, values);
        db::RowSet rows({u"C"_s, u"OUTRA"_s});
        for (const QVariant& v : values)
            rows.appendRow({v});
        QCOMPARE(rows.rowCount(), values.size());
        for (int r = 0; r < values.size(); ++r) {
            const QVariant got = rows.value(r, u"c"_s);
            QCOMPARE(got.metaType(), values.at(r).metaType());
            QCOMPARE(got.isNull(), values.at(r).isNull());
            QCOMPARE(got, values.at(r));
            QVERIFY(!rows.value(r, 1).isValid());
        }
        // Changing a value in a copy leaves the original as it was.
        db::RowSet copy = rows;
        copy.setValue(0, 0, u"OUTRO"_s);
        QCOMPARE(rows.value(0, 0), values.at(0));
        QCOMPARE(copy.value(0, 0), QVariant(u"OUTRO"_s));
    }

    // Row 9 holds X = 10, whose name is NULL. Row 10 holds X = 11, and 11 % 3 = 2, giving "FILIAL
    // 2". Across 3000 rows, the text column must keep only the three distinct names, and the NULLs
    // add no entry.
    void readListsMatchTheDatabase()
    {
        testsupport::resetData();
        const db::RowSet rows = db::select(serie(3000));
        QCOMPARE(rows.rowCount(), 3000);
        QCOMPARE(rows.value(0, u"x"_s).toLongLong(), 1);
        QCOMPARE(rows.value(2999, u"X"_s).toLongLong(), 3000);
        QCOMPARE(rows.value(4, u"metade"_s).toDouble(), 2.5);
        QVERIFY(rows.value(9, u"NOME"_s).isNull());
        QCOMPARE(rows.value(10, u"NOME"_s).toString(), u"FILIAL 2"_s);
        // Three distinct names, kept once each.
        QCOMPARE(rows.storage(rows.columnIndex(u"NOME"_s)), db::RowSet::Storage::Text);
        QCOMPARE(rows.texts(rows.columnIndex(u"NOME"_s)).size(), 3);
    }

    // lookUp fills the target column with the map's value for each source value. A code missing
    // from the map (2 in the code column, CCC3333 in the plate column) or a NULL source gives
    // NULL. The map entry 3 matches no row.
    void lookUpFillsNamesByCode()
    {
        db::RowSet rows({u"COD"_s, u"PLACA"_s});
        rows.appendRow({qlonglong(1), u"AAA1111"_s});
        rows.appendRow({qlonglong(2), QVariant()});
        rows.appendRow({QVariant(), u"BBB2222"_s});
        rows.appendRow({qlonglong(1), u"CCC3333"_s});
        const int nome = rows.addColumn(u"NOME"_s);
        const int veiculo = rows.addColumn(u"VEICULO"_s);
        rows.lookUp(nome, 0, QHash<qint64, QVariant>{{1, u"MATRIZ"_s}, {3, u"NADA"_s}});
        rows.lookUp(veiculo, 1, QHash<QString, QVariant>{{u"AAA1111"_s, u"SCANIA"_s}, {u"BBB2222"_s, u"VOLVO"_s}});
        QCOMPARE(rows.row(0), (QList<QVariant>{qlonglong(1), u"AAA1111"_s, u"MATRIZ"_s, u"SCANIA"_s}));
        QCOMPARE(rows.row(1), (QList<QVariant>{qlonglong(2), QVariant(), QVariant(), QVariant()}));
        QCOMPARE(rows.row(2), (QList<QVariant>{QVariant(), u"BBB2222"_s, QVariant(), u"VOLVO"_s}));
        QCOMPARE(rows.value(3, nome), QVariant(u"MATRIZ"_s));
        QVERIFY(rows.value(3, veiculo).isNull());
    }

    // install(0) shows the indicator at once. The 1 ms timer firing while open() runs, as seen
    // becomes true, shows that the read processes events. After Escape, the cancelled read must
    // leave the query inactive, the grid with no rows and no footer, and the indicator gone.
    void cancelledReadLeavesTheListEmpty()
    {
        testsupport::resetData();
        ui::BusyIndicator::install(0); // shown at once
        db::DataQuery query(u"q"_s);
        DataGrid grid;
        grid.setColumns({{.field = u"X"_s, .kind = GridColumn::Integer, .footerSum = true}});
        grid.bindQuery(&query);
        grid.show();

        // A first, short list is shown.
        query.setSql(serie(10));
        query.open();
        QCOMPARE(grid.rowCount(), 10);

        // While the long one is read, the operator presses Escape on the indicator.
        bool seen = false;
        QTimer escape;
        escape.setInterval(1);
        connect(&escape, &QTimer::timeout, [&seen] {
            if (ui::BusyIndicator* b = ui::BusyIndicator::current(); b && b->isVisible()) {
                seen = true;
                QTest::keyClick(b, Qt::Key_Escape);
            }
        });
        escape.start();
        query.close();
        query.setSql(serie(2000000));
        query.open();
        escape.stop();
        QVERIFY(seen);
        QVERIFY(!query.isActive());
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.footerText(u"X"_s), QString());
        QVERIFY(!ui::BusyIndicator::current());

        // The cancel button does the same; a read afterwards is whole again.
        QTimer botao;
        botao.setInterval(1);
        connect(&botao, &QTimer::timeout, [] {
            if (ui::BusyIndicator* b = ui::BusyIndicator::current(); b && b->isVisible())
                b->findChild<QPushButton*>(u"btnCancelar"_s)->click();
        });
        botao.start();
        // Without a bound query, cancelling a plain select throws db::Cancelled instead of
        // returning a partial list. The 5000-row read afterwards must be whole: the footer is 5000
        // × 5001 / 2 = 12502500.
        QVERIFY_THROWS_EXCEPTION(db::Cancelled, db::select(serie(2000000)));
        botao.stop();
        query.setSql(serie(5000));
        query.open();
        QCOMPARE(grid.rowCount(), 5000);
        QCOMPARE(grid.footerValue(u"X"_s).toLongLong(), 5000LL * 5001 / 2);
        ui::BusyIndicator::uninstall();
    }
};

QUELMAR_TEST_MAIN(TestRowSet)
#include "tst_rowset.moc"
