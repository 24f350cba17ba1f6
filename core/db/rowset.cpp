/*
 * Holds a query result column by column, each column a shared Column whose storage (integer, real,
 * day, text, mixed or empty) is fixed by its first non-NULL value. The column falls back to plain
 * QVariants once a value of another type arrives. Rows arrive through Appender: beginRow raises
 * the row count and gives every column a NULL slot, then the value calls fill that last slot, with
 * fast paths that skip QVariant for 64-bit integers, doubles and UTF-8 text. value and isNull turn
 * a slot back into the QVariant type first stored. Copies of a RowSet share columns until writable
 * copies one before a change; lookUp and copyColumn replace whole columns. A thread-local watcher
 * counts nested WatchedRead scopes, lets fromQuery report progress and may end the read by
 * throwing Cancelled.
 */
#include "core/db/rowset.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstring>
#include <optional>

namespace db {

// One column's values. Every vector holds one entry per row of the column's storage; NULLs are
// marked apart. A value of another type than the column's first one turns the column Mixed.
struct RowSet::Column {
    // While Empty no vector is sized: get answers the NULL value for any row, and grow and resize
    // do nothing until accepts picks a storage.
    Storage storage = Storage::Empty;
    // For Integer storage meta picks the QVariant type get rebuilds (Int, UInt, ULongLong, Bool,
    // else LongLong), for Real it picks Float or Double; any later value of another type, even
    // another integer type, makes the column Mixed.
    int meta = QMetaType::UnknownType; // type of the values
    // Example: a NULL of QVariant(QMetaType(QMetaType::Double)) sets this to Double; a later
    // QVariant() gives 0, which differs, so the column turns Mixed to keep both kinds of NULL.
    int nullMeta = -1;                 // type of the NULLs: -1 none yet, 0 untyped (QVariant())
    // True marks a NULL slot; grow and resize add entries as true, so a row stays NULL until set
    // or an Appender fast path clears its flag.
    std::vector<bool> nulls;           // not used while Empty
    std::vector<qint64> integers;      // Integer, Day
    std::vector<double> reals;         // Real
    // Equal texts share one entry of texts, so a name repeated on every row costs one index per
    // row.
    std::vector<qint32> textIndex;     // Text: index in texts, -1 for a null QString
    QList<QString> texts;
    // Filled only by Appender::utf8 and emptied by the Appender's destructor, it finds a repeated
    // text from its bytes without decoding them again.
    QHash<QByteArray, qint32> byUtf8; // distinct texts while reading, by their UTF-8 bytes
    QByteArray lastUtf8;              // the text read last, often read again at once (sorted lists)
    // -1 means no text cached, which keeps utf8 from comparing against an empty lastUtf8.
    qint32 lastIndex = -1;
    // Rebuilt from texts by textFor whenever it is empty, so it can be dropped after reading and
    // still serve later set calls.
    QHash<QString, qint32> byText; // distinct texts set as QStrings
    // Once Mixed, every row lives here, NULLs included, and nulls and the typed vectors are no
    // longer read.
    QList<QVariant> mixed;         // Mixed

    // Any type not listed, such as QDateTime, QByteArray or UnknownType, maps to Mixed, so such
    // values are kept as QVariants.
    static Storage storageOf(int type) {
        switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return Storage::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return Storage::Real;
        case QMetaType::QDate:
            return Storage::Day;
        case QMetaType::QString:
            return Storage::Text;
        default:
            return Storage::Mixed;
        }
    }

    // Rebuilding a NULL from nullMeta returns it with the type it was stored with; both -1 and 0
    // give an invalid QVariant.
    QVariant nullValue() const { return nullMeta > 0 ? QVariant(QMetaType(nullMeta)) : QVariant(); }

    // The row must lie within the column's length; nothing here checks it, RowSet::value does.
    QVariant get(int row) const {
        switch (storage) {
        case Storage::Empty:
            return nullValue();
        case Storage::Mixed:
            return mixed.at(row);
        default:
            break;
        }
        // For the typed storages the number or index in a NULL slot has no meaning and is not
        // read.
        if (nulls[row])
            return nullValue();
        switch (storage) {
        // Every integer type is held as qint64 and cast back by meta; a Bool true stored as 1
        // comes back as QVariant(true).
        case Storage::Integer: {
            const qint64 v = integers[row];
            switch (meta) {
            case QMetaType::Int:
                return QVariant(int(v));
            case QMetaType::UInt:
                return QVariant(uint(v));
            case QMetaType::ULongLong:
                return QVariant(qulonglong(v));
            case QMetaType::Bool:
                return QVariant(v != 0);
            default:
                return QVariant(qlonglong(v));
            }
        }
        case Storage::Real:
            return meta == QMetaType::Float ? QVariant(float(reals[row])) : QVariant(reals[row]);
        case Storage::Day:
            // Dates are stored as Julian day numbers and rebuilt here, so a valid date round-trips
            // exactly.
            return QVariant(QDate::fromJulianDay(integers[row]));
        case Storage::Text: {
            const qint32 i = textIndex[row];
            return QVariant(i < 0 ? QString() : texts.at(i));
        }
        default:
            return {};
        }
    }

    // Sizes the vectors to n rows when a storage is first picked; the new slots are NULL (index -1
    // for Text, nullValue() for Mixed).
    void resize(int n) {
        switch (storage) {
        case Storage::Empty:
            return;
        case Storage::Mixed:
            mixed.resize(n, nullValue());
            return;
        case Storage::Integer:
        case Storage::Day:
            integers.resize(n);
            break;
        case Storage::Real:
            reals.resize(n);
            break;
        case Storage::Text:
            textIndex.resize(n, -1);
            break;
        }
        // nulls grows together with the typed vector, keeping one flag per row.
        nulls.resize(n, true);
    }

    // One more row, NULL until given a value.
    void grow() {
        switch (storage) {
        case Storage::Empty:
            return;
        case Storage::Mixed:
            mixed.append(nullValue());
            return;
        case Storage::Integer:
        case Storage::Day:
            integers.push_back(0);
            break;
        case Storage::Real:
            reals.push_back(0);
            break;
        case Storage::Text:
            textIndex.push_back(-1);
            break;
        }
        nulls.push_back(true);
    }

    // Reads the first n rows through get before wiping the column, so typed values and typed NULLs
    // both survive as QVariants; the text maps, nullMeta and meta start over.
    void toMixed(int n) {
        QList<QVariant> all;
        all.reserve(n);
        for (int r = 0; r < n; ++r)
            all.append(get(r));
        *this = Column();
        storage = Storage::Mixed;
        mixed = std::move(all);
    }

    // Makes the column able to hold a value of `type` (rows: the column's length).
    bool accepts(int type, int rows) {
        const Storage s = storageOf(type);
        if (storage == Storage::Empty) {
            // A first value of an unlisted type makes the column Mixed at once, with the earlier
            // rows kept as their NULL values.
            if (s == Storage::Mixed) {
                toMixed(rows);
                return false;
            }
            storage = s;
            meta = type;
            // Earlier rows were all NULL, so sizing the new vectors with NULL flags keeps them so.
            resize(rows);
            return true;
        }
        if (storage == Storage::Mixed)
            return false;
        if (s != storage || type != meta) {
            toMixed(rows);
            return false;
        }
        return true;
    }

    // Marks a NULL of `type` (0: untyped); false when the column had to turn Mixed to keep it.
    bool acceptsNull(int type, int rows) {
        if (storage == Storage::Mixed)
            return false;
        // The first NULL fixes the column's NULL type, even while the column is still Empty.
        if (nullMeta < 0)
            nullMeta = type;
        else if (nullMeta != type) {
            toMixed(rows);
            return false;
        }
        return true;
    }

    qint32 textFor(const QString& s) {
        if (s.isNull())
            return -1;
        // After an Appender has cleared byText, it is rebuilt from texts, so later values reuse
        // existing indexes instead of appending duplicates.
        if (byText.isEmpty() && !texts.isEmpty())
            for (qint32 i = 0; i < texts.size(); ++i)
                byText.insert(texts.at(i), i);
        auto it = byText.constFind(s);
        if (it != byText.constEnd())
            return *it;
        const qint32 i = qint32(texts.size());
        texts.append(s);
        byText.insert(s, i);
        return i;
    }

    // rows is the column's length, needed when this call gives the column its first storage or
    // turns it Mixed. A NULL only sets the flag; a value goes through accepts and lands in a typed
    // vector or in mixed.
    void set(int row, const QVariant& v, int rows) {
        if (v.isNull()) {
            const int type = v.isValid() ? v.typeId() : 0;
            if (!acceptsNull(type, rows)) {
                // A false acceptsNull means mixed now covers every row, so the QVariant itself is
                // kept.
                mixed[row] = v;
                return;
            }
            // While Empty there are no flags; get already reports the NULL.
            if (storage != Storage::Empty)
                nulls[row] = true;
            return;
        }
        int type = v.typeId();
        if (type == QMetaType::QDate && !v.toDate().isValid())
            type = QMetaType::UnknownType; // an invalid date is kept as it came
        if (!accepts(type, rows)) {
            mixed[row] = v;
            return;
        }
        switch (storage) {
        case Storage::Integer:
            integers[row] = v.toLongLong();
            break;
        case Storage::Real:
            reals[row] = v.toDouble();
            break;
        case Storage::Day:
            integers[row] = v.toDate().toJulianDay();
            break;
        case Storage::Text:
            textIndex[row] = textFor(v.toString());
            break;
        default:
            break;
        }
        // Cleared only after the value is stored, so a row reads as a value only once it is
        // complete.
        nulls[row] = false;
    }

    // An estimate from vector capacities, one bit per NULL flag, plus for each distinct text the
    // QString object, a fixed 16 bytes and two bytes per UTF-16 unit; the look-up hashes are not
    // counted.
    qint64 bytes() const {
        qint64 b = qint64(nulls.capacity() / 8 + integers.capacity() * sizeof(qint64) +
                          reals.capacity() * sizeof(double) + textIndex.capacity() * sizeof(qint32) +
                          mixed.capacity() * sizeof(QVariant));
        for (const QString& t : texts)
            b += qint64(sizeof(QString)) + 16 + t.size() * 2;
        return b;
    }
};

// Names are indexed upper-cased so columnIndex matches any letter case; if two names differ only
// in case, the later one owns the index entry.
RowSet::RowSet(QStringList columns)
    : m_columns(std::move(columns)) {
    for (int i = 0; i < m_columns.size(); ++i) {
        m_index.insert(m_columns.at(i).toUpper(), i);
        m_data.push_back(std::make_shared<Column>());
    }
}

// Column names come from the query's record, and each value goes through Appender::variant, so the
// column types follow what the driver returns.
RowSet RowSet::fromQuery(QSqlQuery& query) {
    const QSqlRecord rec = query.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    RowSet set(names);
    const int n = rec.count();
    // Read once before the loop, so a watcher set during the read is not polled.
    const bool watched = readWatched();
    // The Appender detaches every column; when it is destroyed at return it trims the vectors and
    // drops the text hashes.
    Appender append(set);
    while (query.next()) {
        append.beginRow();
        for (int i = 0; i < n; ++i)
            append.variant(i, query.value(i));
        append.endRow();
        // m_count & 1023 is zero every 1024 rows (1024, 2048, …); when checkRead throws Cancelled
        // the partly read set is discarded.
        if (watched && (set.m_count & 1023) == 0)
            checkRead(set.m_count);
    }
    return set;
}

// A Column shared with another RowSet (use count above 1) is copied first, so the change stays in
// this set; the reference lasts until the column's pointer is replaced.
RowSet::Column& RowSet::writable(int column) {
    std::shared_ptr<Column>& c = m_data[size_t(column)];
    if (c.use_count() > 1)
        c = std::make_shared<Column>(*c);
    return *c;
}

int RowSet::columnIndex(const QString& name) const {
    return m_index.value(name.toUpper(), -1);
}

// An out-of-range row or column gives an invalid QVariant, while a stored typed NULL keeps its
// type.
QVariant RowSet::value(int row, int column) const {
    if (row < 0 || row >= m_count || column < 0 || column >= m_columns.size())
        return {};
    return m_data[size_t(column)]->get(row);
}

QVariant RowSet::value(int row, const QString& column) const {
    return value(row, columnIndex(column));
}

// Out-of-range positions count as NULL.
bool RowSet::isNull(int row, int column) const {
    if (row < 0 || row >= m_count || column < 0 || column >= m_columns.size())
        return true;
    const Column& c = *m_data[size_t(column)];
    switch (c.storage) {
    case Storage::Empty:
        return true;
    case Storage::Mixed:
        return c.mixed.at(row).isNull();
    default:
        return c.nulls[row];
    }
}

// Positions outside the set are ignored without any error.
void RowSet::setValue(int row, int column, const QVariant& value) {
    if (row >= 0 && row < m_count && column >= 0 && column < m_columns.size())
        writable(column).set(row, value, m_count);
}

// A new column starts Empty, so every existing row reads NULL in it until set.
int RowSet::addColumn(const QString& name) {
    if (const int existing = columnIndex(name); existing >= 0)
        return existing;
    const int index = int(m_columns.size());
    m_columns << name;
    m_index.insert(name.toUpper(), index);
    m_data.push_back(std::make_shared<Column>());
    return index;
}

QList<int> RowSet::addColumns(const QStringList& names) {
    QList<int> indexes;
    for (const QString& name : names)
        indexes << addColumn(name);
    return indexes;
}

// Missing trailing values become untyped NULLs and values past the last column are ignored; the
// short-lived Appender also trims every column when the call ends.
void RowSet::appendRow(QList<QVariant> values) {
    Appender append(*this);
    append.beginRow();
    for (int i = 0; i < m_columns.size(); ++i)
        append.variant(i, i < values.size() ? values.at(i) : QVariant());
    append.endRow();
}

namespace {

// The names of a look-up, each kept once: a value index per key, and the distinct values.
template <typename Key> struct Names {
    // Maps each key with a non-NULL name to that name's slot in values.
    QHash<Key, int> index;
    QList<QVariant> values;
    // Both flags stay true when there are no non-NULL names at all.
    bool allTexts = true;
    bool allIntegers = true;

    // NULL names are skipped, so their keys are absent and look up as NULL. Texts are shared by
    // content, while each non-text value gets its own slot. Example: {1:"A", 2:"B", 3:"A"} gives
    // two values, and keys 1 and 3 point to the same slot; which slot is first follows hash order.
    explicit Names(const QHash<Key, QVariant>& names) {
        QHash<QString, int> seen;
        for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
            const QVariant& v = it.value();
            if (v.isNull())
                continue;
            if (v.typeId() != QMetaType::QString)
                allTexts = false;
            if (v.typeId() != QMetaType::LongLong)
                allIntegers = false;
            int i = -1;
            if (v.typeId() == QMetaType::QString) {
                auto s = seen.constFind(v.toString());
                if (s != seen.constEnd())
                    i = *s;
                else
                    seen.insert(v.toString(), i = int(values.size()));
            } else {
                i = int(values.size());
            }
            // i equals values.size() only for a new slot, so each distinct text is appended once.
            if (i == values.size())
                values << v;
            index.insert(it.key(), i);
        }
    }
};

} // namespace

// General path: every row's key is resolved to a slot before any write, so target may be the key
// column itself; each row is then written with setValue, a row with no match as NULL, overwriting
// what target held.
template <typename Key, typename KeyOf>
static void fillLookUp(RowSet& rows, int target, const QHash<Key, QVariant>& names, KeyOf keyOf) {
    const Names<Key> distinct(names);
    QList<int> of(rows.rowCount(), -1);
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (const std::optional<Key> k = keyOf(r)) {
            const auto it = distinct.index.constFind(*k);
            if (it != distinct.index.constEnd())
                of[r] = *it;
        }
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.setValue(r, target, of.at(r) < 0 ? QVariant() : distinct.values.at(of.at(r)));
}

// Out-of-range columns do nothing. With integer keys and an Empty target the column is built
// directly: Integer when every name is a LongLong, Text sharing one QString per distinct name when
// all are texts; any other case goes row by row through fillLookUp.
void RowSet::lookUp(int target, int key, const QHash<qint64, QVariant>& names) {
    if (target < 0 || target >= columnCount() || key < 0 || key >= columnCount())
        return;
    const Column& k = *m_data[size_t(key)];
    if (k.storage == Storage::Integer && m_data[size_t(target)]->storage == Storage::Empty) {
        // The usual case, done without a QVariant per row: codes to text indexes.
        const Names<qint64> distinct(names);
        // With no non-NULL names allIntegers is still true; the emptiness test sends that case to
        // the text branch, which builds a column of NULLs.
        if (distinct.allIntegers && !distinct.values.isEmpty()) {
            auto c = std::make_shared<Column>();
            c->storage = Storage::Integer;
            c->meta = QMetaType::LongLong;
            // NULLs of the new column read back as an untyped QVariant().
            c->nullMeta = 0;
            c->integers.assign(size_t(m_count), 0);
            c->nulls.assign(size_t(m_count), true);
            std::vector<qint64> values;
            for (const QVariant& v : distinct.values)
                values.push_back(v.toLongLong());
            for (int r = 0; r < m_count; ++r) {
                if (k.nulls[size_t(r)])
                    continue;
                const auto it = distinct.index.constFind(k.integers[size_t(r)]);
                if (it != distinct.index.constEnd()) {
                    c->integers[size_t(r)] = values[size_t(*it)];
                    c->nulls[size_t(r)] = false;
                }
            }
            // The pointer is replaced, not written through, so another RowSet sharing the old
            // target keeps its values.
            m_data[size_t(target)] = std::move(c);
            return;
        }
        if (distinct.allTexts) {
            auto c = std::make_shared<Column>();
            c->storage = Storage::Text;
            c->meta = QMetaType::QString;
            c->nullMeta = 0;
            for (const QVariant& v : distinct.values)
                c->texts << v.toString();
            c->textIndex.assign(size_t(m_count), -1);
            c->nulls.assign(size_t(m_count), true);
            // Consecutive rows with the same code reuse the previous look-up, which saves hashing
            // when the key column is sorted or grouped.
            qint64 lastKey = 0;
            int last = -1;
            bool haveLast = false;
            for (int r = 0; r < m_count; ++r) {
                if (k.nulls[size_t(r)])
                    continue;
                const qint64 code = k.integers[size_t(r)];
                if (!haveLast || code != lastKey) {
                    const auto it = distinct.index.constFind(code);
                    last = it == distinct.index.constEnd() ? -1 : *it;
                    lastKey = code;
                    haveLast = true;
                }
                if (last >= 0) {
                    c->textIndex[size_t(r)] = last;
                    c->nulls[size_t(r)] = false;
                }
            }
            m_data[size_t(target)] = std::move(c);
            return;
        }
    }
    // Keys pass through QVariant::toLongLong, so a text key "12" matches the code 12.
    fillLookUp(*this, target, names, [this, key](int r) -> std::optional<qint64> {
        const QVariant v = value(r, key);
        return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
    });
}

// With text keys and an Empty target, names is consulted once per distinct key text rather than
// once per row.
void RowSet::lookUp(int target, int key, const QHash<QString, QVariant>& names) {
    if (target < 0 || target >= columnCount() || key < 0 || key >= columnCount())
        return;
    const Column& k = *m_data[size_t(key)];
    if (k.storage == Storage::Text && m_data[size_t(target)]->storage == Storage::Empty) {
        // One look-up per distinct key text.
        QList<QVariant> byText;
        byText.reserve(k.texts.size());
        for (const QString& t : k.texts)
            byText << names.value(t);
        // Rows whose key is a null QString take the value names holds for QString().
        const QVariant ofNull = names.value(QString());
        // target is Empty, so the first non-NULL name set below fixes its storage; a text absent
        // from names gives QVariant(), which set stores as an untyped NULL.
        Column& c = writable(target);
        for (int r = 0; r < m_count; ++r) {
            // Rows with a NULL key are skipped and stay NULL in the Empty target.
            if (k.nulls[size_t(r)])
                continue;
            const qint32 t = k.textIndex[size_t(r)];
            c.set(r, t < 0 ? ofNull : byText.at(t), m_count);
        }
        return;
    }
    fillLookUp(*this, target, names, [this, key](int r) -> std::optional<QString> {
        const QVariant v = value(r, key);
        return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    });
}

// Equal or out-of-range indexes do nothing; after sharing, the first write to either column copies
// it through writable.
void RowSet::copyColumn(int source, int target) {
    if (source >= 0 && source < columnCount() && target >= 0 && target < columnCount() && source != target)
        m_data[size_t(target)] = m_data[size_t(source)];
}

// An out-of-range row gives one invalid QVariant per column.
QList<QVariant> RowSet::row(int row) const {
    QList<QVariant> values;
    values.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        values << value(row, i);
    return values;
}

// Names and their index are kept; each column is replaced by a fresh Empty one, so other RowSets
// that shared the old columns keep their values.
void RowSet::clear() {
    for (auto& c : m_data)
        c = std::make_shared<Column>();
    m_count = 0;
}

RowSet::Storage RowSet::storage(int column) const {
    return m_data[size_t(column)]->storage;
}

// These typed readers check neither bounds nor storage: callers must first check storage() and
// isNull.
qint64 RowSet::integerAt(int row, int column) const {
    return m_data[size_t(column)]->integers[size_t(row)];
}

double RowSet::realAt(int row, int column) const {
    return m_data[size_t(column)]->reals[size_t(row)];
}

qint64 RowSet::dayAt(int row, int column) const {
    return m_data[size_t(column)]->integers[size_t(row)];
}

int RowSet::textIndexAt(int row, int column) const {
    return m_data[size_t(column)]->textIndex[size_t(row)];
}

const QList<QString>& RowSet::texts(int column) const {
    return m_data[size_t(column)]->texts;
}

// A column shared through copyColumn is counted once for each column that points to it.
qint64 RowSet::memoryUsage() const {
    qint64 b = 0;
    for (const auto& c : m_data)
        b += c->bytes();
    return b;
}

// Appending: the row is counted at beginRow, so a column's length is m_count while values of the
// new row are given; a column not given a value stays NULL.
RowSet::Appender::Appender(RowSet& rows)
    : m_rows(rows) {
    // Detaching every column here lets the value calls below write through m_data without copying
    // a shared column.
    for (int i = 0; i < m_rows.columnCount(); ++i)
        m_rows.writable(i);
}

RowSet::Appender::~Appender() {
    // The look-ups by text served the reading only; the vectors give back what they grew ahead.
    for (auto& c : m_rows.m_data) {
        c->byUtf8 = {};
        c->byText = {};
        c->lastUtf8 = {};
        c->lastIndex = -1;
        // The vectors grew one row at a time, so the spare capacity left by push_back is released
        // here.
        c->nulls.shrink_to_fit();
        c->integers.shrink_to_fit();
        c->reals.shrink_to_fit();
        c->textIndex.shrink_to_fit();
        c->texts.squeeze();
    }
}

// The count rises first so that set sees the new length; each column, Empty ones aside, gets a
// NULL slot that the value calls fill at back(), or at row m_count - 1.
void RowSet::Appender::beginRow() {
    ++m_rows.m_count;
    for (auto& c : m_rows.m_data)
        c->grow();
}

// Nothing to finish: the row is complete once beginRow has run, and columns given no value stay
// NULL.
void RowSet::Appender::endRow() {}

// Only a Mixed column, or one that acceptsNull turns Mixed, needs a write; otherwise the slot from
// grow already reads NULL.
void RowSet::Appender::null(int column) {
    Column& c = *m_rows.m_data[size_t(column)];
    if (c.storage == Storage::Mixed || !c.acceptsNull(0, m_rows.m_count))
        c.mixed.back() = QVariant();
}

void RowSet::Appender::integer(int column, qint64 v) {
    Column& c = *m_rows.m_data[size_t(column)];
    // Only a LongLong Integer column takes the fast path; any other column goes through set, which
    // may fix its storage or turn it Mixed.
    if (c.storage == Storage::Integer && c.meta == QMetaType::LongLong) {
        c.integers.back() = v;
        c.nulls.back() = false;
        return;
    }
    c.set(m_rows.m_count - 1, QVariant(qlonglong(v)), m_rows.m_count);
}

void RowSet::Appender::real(int column, double v) {
    Column& c = *m_rows.m_data[size_t(column)];
    if (c.storage == Storage::Real && c.meta == QMetaType::Double) {
        c.reals.back() = v;
        c.nulls.back() = false;
        return;
    }
    c.set(m_rows.m_count - 1, QVariant(v), m_rows.m_count);
}

// Three tries, cheapest first: the same bytes as this column's previous text reuse its index; else
// byUtf8 finds an earlier text by its bytes; else the text is decoded and added through textFor.
// size is a byte count, and text need not end with a NUL.
void RowSet::Appender::utf8(int column, const char* text, int size) {
    Column& c = *m_rows.m_data[size_t(column)];
    if (c.storage == Storage::Text && c.meta == QMetaType::QString) {
        qint32 index;
        if (c.lastIndex >= 0 && c.lastUtf8.size() == size &&
            std::memcmp(c.lastUtf8.constData(), text, size_t(size)) == 0) {
            c.textIndex.back() = c.lastIndex;
            c.nulls.back() = false;
            return;
        }
        // fromRawData wraps the caller's bytes without copying for the search; the key kept in
        // byUtf8 is a real copy, since those bytes belong to the caller.
        const QByteArray key = QByteArray::fromRawData(text, size);
        auto it = c.byUtf8.constFind(key);
        if (it != c.byUtf8.constEnd()) {
            index = *it;
        } else {
            index = c.textFor(QString::fromUtf8(text, size));
            c.byUtf8.insert(QByteArray(text, size), index);
        }
        c.textIndex.back() = index;
        c.nulls.back() = false;
        c.lastUtf8 = QByteArray(text, size);
        c.lastIndex = index;
        return;
    }
    // A column not yet Text, such as an Empty one, goes through set, which fixes its storage;
    // later texts then take the fast path above.
    c.set(m_rows.m_count - 1, QVariant(QString::fromUtf8(text, size)), m_rows.m_count);
}

void RowSet::Appender::variant(int column, const QVariant& v) {
    m_rows.m_data[size_t(column)]->set(m_rows.m_count - 1, v, m_rows.m_count);
}

namespace {
// Each thread has its own watcher and nesting depth, so reads on other threads are neither
// reported nor cancelled here.
thread_local ReadWatcher* t_watcher = nullptr;
thread_local int t_depth = 0;
} // namespace

void setReadWatcher(ReadWatcher* watcher) {
    t_watcher = watcher;
}

// True only inside a WatchedRead on a thread that has a watcher.
bool readWatched() {
    return t_watcher != nullptr && t_depth > 0;
}

void checkRead(int rows) {
    if (t_watcher && t_depth > 0 && !t_watcher->progress(rows))
        throw Cancelled();
}

// Only the scope that raised the depth from 0 calls begin, and only that scope calls end.
WatchedRead::WatchedRead() {
    m_outer = t_depth++ == 0;
    if (m_outer && t_watcher)
        t_watcher->begin();
}

// The depth falls even when no watcher is set, keeping the count right for later scopes.
WatchedRead::~WatchedRead() {
    --t_depth;
    if (m_outer && t_watcher)
        t_watcher->end();
}

} // namespace db
