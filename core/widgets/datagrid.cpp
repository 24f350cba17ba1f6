/*
 * Shows a RowSet in a read-only table. A RowSetModel holds the rows and columns, a GridSortModel
 * sorts them for the QTableView, and a ZebraDelegate paints the rows. Around the view sit two
 * GridStrip widgets for band captions and footer sums, an outer scroll bar that mirrors the view's
 * hidden one, and a row-count label. Callers address rows by RowSet index, and sourceRow and rowAt
 * translate between shown positions and RowSet rows through the proxy. setRows rebuilds automatic
 * columns, reapplies the sort, recomputes the footer and count, and makes the first shown row
 * current. onCurrentChanged emits currentRowChanged only when the row differs from m_lastCurrent.
 */
#include "core/widgets/datagrid.h"

#include "core/db/dataquery.h"
#include "core/helpers/brasil.h"
#include "core/widgets/gridexport.h"
#include "core/widgets/gridmodel.h"
#include "core/widgets/gridparts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , m_view(new QTableView(this))
    , m_model(new RowSetModel(this))
    , m_sorted(new GridSortModel(this))
    , m_delegate(new ZebraDelegate(this))
    , m_bands(new GridStrip(m_view, GridStrip::Header, this))
    , m_footer(new GridStrip(m_view, GridStrip::Footer, this))
    , m_hbar(new QScrollBar(Qt::Horizontal, this))
    , m_count(new QLabel(this))
{
    // The proxy wraps the model before the view gets it, so every view index is a proxy index that
    // sourceRow maps back to a RowSet row.
    m_sorted->setSourceModel(m_model);
    m_view->setObjectName(QStringLiteral("qt_datagrid_view"));
    m_view->setModel(m_sorted);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The horizontal scroll bar goes below the footer, so the sums stay next to their rows.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets eventFilter catch Delete before the view acts on it.
    m_view->installEventFilter(this);

    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 means no sorted column, so sortField returns an empty string until a header is
    // clicked or setSort is called.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(false);

    m_bands->setObjectName(QStringLiteral("qt_datagrid_bands"));
    m_footer->setObjectName(QStringLiteral("qt_datagrid_footer"));
    m_bands->hide();
    m_footer->hide();
    m_hbar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bands);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_hbar);
    // Every list says how many rows it holds.
    m_count->setObjectName(QStringLiteral("qt_datagrid_count"));
    m_count->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(m_count);
    refreshCount();

    QScrollBar* inner = m_view->horizontalScrollBar();
    // The outer bar copies the range and steps of the view's own bar, and it appears only when
    // there is something to scroll.
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        m_hbar->setRange(min, max);
        m_hbar->setPageStep(inner->pageStep());
        m_hbar->setSingleStep(inner->singleStep());
        m_hbar->setVisible(max > min);
    });
    // Values are mirrored both ways; setValue emits valueChanged only when the value changes, so
    // the pair does not loop.
    connect(inner, &QScrollBar::valueChanged, m_hbar, &QScrollBar::setValue);
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    // The strips follow every change of the columns' positions.
    for (GridStrip* strip : {m_bands, m_footer}) {
        connect(inner, &QScrollBar::valueChanged, strip, qOverload<>(&QWidget::update));
        connect(header, &QHeaderView::sectionResized, strip, qOverload<>(&QWidget::update));
        connect(header, &QHeaderView::geometriesChanged, strip, qOverload<>(&QWidget::update));
        connect(header, &QHeaderView::sectionCountChanged, strip, qOverload<>(&QWidget::update));
    }

    // Sorting moves rows, so the current RowSet row is read before the sort and set again after
    // it, keeping the same record current rather than the same position.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        const int current = currentRow();
        m_sorted->sort(column, order);
        setCurrentRow(current);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::onCurrentChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = sourceRow(index);
        if (row >= 0)
            Q_EMIT rowDoubleClicked(row);
    });
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int row = sourceRow(index);
        if (row >= 0)
            Q_EMIT rowClicked(row);
    });
    gridexport::install(this);
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(QList<GridColumn> columns)
{
    // An empty list switches to automatic columns, which setRows builds from the rows' own column
    // names.
    m_autoColumns = columns.isEmpty();
    // The sort is kept by field name because the column index can change. setSort finds the field
    // again, and an unknown field clears the indicator.
    const QString field = sortField();
    const Qt::SortOrder order = sortOrder();
    m_model->setColumns(std::move(columns));
    applyColumnLayout();
    refreshBands();
    refreshFooter();
    if (!field.isEmpty())
        setSort(field, order);
    else
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

const QList<GridColumn>& DataGrid::columns() const
{
    return m_model->columns();
}

void DataGrid::setBands(QList<GridBand> bands)
{
    m_bandList = std::move(bands);
    refreshBands();
}

void DataGrid::setRows(db::RowSet rows)
{
    // Automatic columns are rebuilt only when the count or the field names differ, so reopening
    // the same query keeps widths, hidden state and the sort.
    if (m_autoColumns) {
        QList<GridColumn> auto_;
        for (const QString& c : rows.columns())
            auto_ << GridColumn{.field = c, .caption = c};
        bool same = auto_.size() == m_model->columns().size();
        for (int i = 0; same && i < auto_.size(); ++i)
            same = auto_.at(i).field == m_model->columns().at(i).field;
        if (!same) {
            m_model->setColumns(auto_);
            applyColumnLayout();
            refreshBands();
        }
    }
    m_model->setRows(std::move(rows));
    const int column = m_view->horizontalHeader()->sortIndicatorSection();
    // The indicator can point past the columns, so it is range-checked before the new rows are
    // sorted.
    if (column >= 0 && column < m_model->columnCount())
        m_sorted->sort(column, m_view->horizontalHeader()->sortIndicatorOrder());
    refreshFooter();
    refreshCount();
    // currentRow only returns -1 or a valid row, so -2 makes onCurrentChanged emit once for the
    // new rows, even -1 for an empty list.
    m_lastCurrent = -2; // new rows: tell listeners even when the row index is the same
    selectFirstRow();
}

const db::RowSet& DataGrid::rows() const
{
    return m_model->rows();
}

void DataGrid::clear()
{
    // Keeps the column names, so automatic columns stay as they are and only the rows go.
    setRows(db::RowSet(m_model->rows().columns()));
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

void DataGrid::bindQuery(db::DataQuery* query)
{
    // The QPointer makes both lambdas do nothing once the query is destroyed.
    QPointer<db::DataQuery> q(query);
    connect(query, &db::DataQuery::changed, this, [this, q] {
        if (q)
            setRows(q->rows());
    });
    // Only rows of 0 or more are passed on, so an empty grid leaves the query's row where it is.
    connect(this, &DataGrid::currentRowChanged, query, [q](int row) {
        if (q && row >= 0)
            q->setCurrentRow(row);
    });
    setRows(query->rows());
}

void DataGrid::setSort(const QString& field, Qt::SortOrder order)
{
    const int column = columnOf(field);
    // An unknown field gives -1, which clears the indicator and leaves the row order as it is.
    m_view->horizontalHeader()->setSortIndicator(column, order);
    if (column >= 0) {
        const int current = currentRow();
        m_sorted->sort(column, order);
        setCurrentRow(current);
    }
}

QString DataGrid::sortField() const
{
    const int column = m_view->horizontalHeader()->sortIndicatorSection();
    if (column < 0 || column >= m_model->columnCount())
        return {};
    return m_model->columns().at(column).field;
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_view->horizontalHeader()->sortIndicatorOrder();
}

int DataGrid::currentRow() const
{
    return sourceRow(m_view->currentIndex());
}

void DataGrid::setCurrentRow(int row)
{
    // Any row out of range, including -1, clears the current index.
    if (row < 0 || row >= rowCount()) {
        m_view->setCurrentIndex({});
        return;
    }
    int column = 0;
    // The current cell goes on the first visible column; if every column is hidden, the loop stops
    // at the last one.
    while (column < m_model->columnCount() - 1 && m_view->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_sorted->mapFromSource(m_model->index(row, column));
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

int DataGrid::rowAt(int displayRow) const
{
    if (displayRow < 0 || displayRow >= m_sorted->rowCount())
        return -1;
    // Column 0 is enough, because sorting moves whole rows.
    return m_sorted->mapToSource(m_sorted->index(displayRow, 0)).row();
}

QVariant DataGrid::value(const QString& field) const
{
    return value(currentRow(), field);
}

QString DataGrid::text(const QString& field) const
{
    return text(currentRow(), field);
}

QString DataGrid::displayText(const QString& field) const
{
    return displayText(currentRow(), field);
}

QVariant DataGrid::value(int row, const QString& field) const
{
    return m_model->rows().value(row, field);
}

QString DataGrid::text(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    const int column = columnOf(field);
    // A field present in the rows but not declared as a column is formatted by brasil::plainText,
    // without a column kind.
    if (column < 0)
        return brasil::plainText(v);
    return m_model->columns().at(column).plainText(v);
}

QString DataGrid::displayText(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    const int column = columnOf(field);
    if (column < 0)
        return brasil::plainText(v);
    return m_model->columns().at(column).displayText(v);
}

bool DataGrid::isColumnHidden(const QString& field) const
{
    const int column = columnOf(field);
    // A field that is not a column counts as hidden.
    return column < 0 || m_view->isColumnHidden(column);
}

void DataGrid::setColumnHidden(const QString& field, bool hidden)
{
    const int column = columnOf(field);
    if (column >= 0)
        m_view->setColumnHidden(column, hidden);
}

int DataGrid::columnWidth(const QString& field) const
{
    const int column = columnOf(field);
    return column < 0 ? 0 : m_view->columnWidth(column);
}

QString DataGrid::headerText(const QString& field) const
{
    const int column = columnOf(field);
    return column < 0 ? QString() : m_model->columns().at(column).headerText();
}

QVariant DataGrid::footerValue(const QString& field) const
{
    const int column = columnOf(field);
    // m_footerValues holds one entry per model column, filled by refreshFooter; the size check
    // guards a column index with no entry.
    return column < 0 || column >= m_footerValues.size() ? QVariant() : m_footerValues.at(column);
}

QString DataGrid::footerText(const QString& field) const
{
    const int column = columnOf(field);
    if (column < 0)
        return {};
    return m_model->columns().at(column).displayText(footerValue(field));
}

void DataGrid::setRowTint(std::function<QColor(int row)> tint) {
    // The wrapper maps each view index to its RowSet row, so the tint function sees RowSet rows
    // whatever the sort.
    if (tint)
        m_delegate->setTint(
            [this, tint = std::move(tint)](const QModelIndex& i) { return tint(sourceRow(i)); });
    else
        m_delegate->setTint(nullptr);
    // Repaints at once, since no model data changed that would trigger a repaint.
    m_view->viewport()->update();
}

void DataGrid::setZebra(bool on)
{
    m_delegate->setEnabled(on);
    m_view->viewport()->update();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete without modifiers is always consumed, so the view never acts on it. The signal
        // goes out once per press, and only when a row is current.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const int row = currentRow();
            if (row >= 0 && !key->isAutoRepeat())
                Q_EMIT deletePressed(row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int DataGrid::columnOf(const QString& field) const
{
    return m_model->columnOf(field);
}

int DataGrid::sourceRow(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return -1;
    return m_sorted->mapToSource(proxyIndex).row();
}

void DataGrid::applyColumnLayout()
{
    // A declared width never cuts the caption: the header needs its text, its margins and the
    // room of the sort indicator.
    QHeaderView* header = m_view->horizontalHeader();
    const QFontMetrics fm(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // For example, a 60-pixel caption with a 3-pixel margin and a 10-pixel mark needs 82
        // pixels, so a declared width of 50 becomes 82.
        const int caption = fm.horizontalAdvance(columns.at(i).headerText()) + 4 * margin + mark;
        m_view->setColumnWidth(i, qMax(columns.at(i).width, caption));
        m_view->setColumnHidden(i, columns.at(i).hidden);
    }
}

void DataGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new font changes caption widths, so the columns are laid out again.
    if (event->type() == QEvent::FontChange)
        applyColumnLayout();
}

void DataGrid::refreshCount()
{
    m_count->setText(countText());
}

QString DataGrid::countText() const
{
    const int n = rowCount();
    if (n == 0)
        return QStringLiteral("Nenhum registro");
    // Counts of two or more are grouped by the default locale's number format.
    return n == 1 ? QStringLiteral("1 registro") : QStringLiteral("%1 registros").arg(QLocale().toString(n));
}

void DataGrid::refreshFooter()
{
    const QList<GridColumn>& columns = m_model->columns();
    const db::RowSet& rows = m_model->rows();
    m_footerValues.clear();
    QList<GridStrip::Cell> cells;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        QVariant sum;
        // Only numeric columns with footerSum are summed. An empty total or an overflow leaves the
        // sum invalid, and its text is shown from the invalid value.
        if (c.footerSum && c.isNumeric()) {
            brasil::MoneySum total;
            for (int r = 0; r < rows.rowCount(); ++r)
                total.add(m_model->raw(r, i));
            if (total.hasValue() && !total.overflowed()) {
                // An Integer column takes whole units from the cents: 1234500 cents becomes 12345.
                if (c.kind == GridColumn::Integer)
                    sum = qlonglong(total.cents() / 100);
                else
                    sum = total.value();
            }
        }
        m_footerValues << sum;
        // Every footerSum column gets a cell, even a non-numeric one whose sum stays invalid.
        if (c.footerSum) {
            const Qt::Alignment a = c.footerAlignment ? c.footerAlignment | Qt::AlignVCenter : c.alignment();
            cells << GridStrip::Cell{i, i, c.displayText(sum), a};
        }
    }
    m_footer->setCells(cells);
    // The footer is hidden when no column asks for a sum.
    m_footer->setVisible(!cells.isEmpty());
}

void DataGrid::refreshBands()
{
    QList<GridStrip::Cell> cells;
    for (const GridBand& b : std::as_const(m_bandList)) {
        const int first = columnOf(b.firstField);
        const int last = columnOf(b.lastField);
        // A band whose first or last field is not a column is dropped; fields given in reverse
        // order are swapped by qMin and qMax.
        if (first < 0 || last < 0)
            continue;
        cells << GridStrip::Cell{qMin(first, last), qMax(first, last), b.caption, Qt::AlignCenter};
    }
    m_bands->setCells(cells);
    m_bands->setVisible(!cells.isEmpty());
}

void DataGrid::selectFirstRow()
{
    // rowAt(0) is the RowSet row shown at the top in the current sort.
    if (rowCount() > 0)
        setCurrentRow(rowAt(0));
    else
        onCurrentChanged();
}

void DataGrid::onCurrentChanged()
{
    const int row = currentRow();
    if (row == m_lastCurrent)
        return;
    m_lastCurrent = row;
    Q_EMIT currentRowChanged(row);
}
