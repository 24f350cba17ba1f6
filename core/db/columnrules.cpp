/*
 * Checks and normalises values bound to INSERT and UPDATE statements against per-column rules kept
 * in one process-wide registry. setColumnRules replaces the rules, which are keyed by upper-cased
 * "TABLE.COLUMN". assignedColumns parses a statement's text to map each bare placeholder to the
 * column it sets, and caches the result per exact text. checkColumnValue looks up one column's
 * rule and either returns the value, sometimes converted, or throws a DbError of kind Value whose
 * message says nothing was written. One read-write lock guards both maps, so lookups can run side
 * by side while a write waits for them.
 */
#include "core/db/columnrules.h"

#include "core/db/dberror.h"
#include "core/helpers/brasil.h"
#include "core/helpers/texto.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QReadWriteLock>
#include <QRegularExpression>

#include <cmath>

namespace db {

namespace {

// statements also caches an empty map for a text that cannot be analysed, so the same text is
// never parsed twice.
struct Registry {
    QReadWriteLock lock;
    QHash<QString, ColumnRule> rules;
    QHash<QString, QHash<QString, QString>> statements; // statement text -> placeholder -> column
};

Registry& registry() {
    // Built on first use and shared by every thread.
    static Registry r;
    return r;
}

DbError refused(const QString& column, const QString& why) {
    return DbError(QStringLiteral("O valor informado para o campo %1 %2; nada foi gravado.").arg(column, why),
                   DbError::Kind::Value);
}

// Splits at commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& text) {
    // Example: "A, f(B, C), 'x,y'" gives "A", "f(B, C)" and "'x,y'". A doubled quote flips the
    // quoted state twice, which leaves it unchanged.
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The last part is always added, so an empty text gives one empty part.
    parts << text.mid(start).trimmed();
    return parts;
}

// The text between the parenthesis at `open` and its match; -1 in *end when unmatched.
QString parenthesised(const QString& text, qsizetype open, qsizetype* end) {
    // open must point at the '('. Example: in "T (A, B) VALUES" with open at 2, the result is "A,
    // B" and *end is 7.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0) {
            *end = i;
            return text.mid(open + 1, i - open - 1);
        }
    }
    *end = -1;
    return {};
}

QString placeholderName(const QString& expression) {
    // The whole expression must be one placeholder. ":a + 1" and "COALESCE(:a, 0)" give an empty
    // name, so such columns get no mapping.
    static const QRegularExpression re(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)$"));
    const QRegularExpressionMatch m = re.match(expression.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// Keys are placeholder names in lower case; values are "TABLE.COLUMN" in upper case. INSERT INTO
// despesa (IDDESPESA, VALOR) VALUES (:k, :t) gives k → DESPESA.IDDESPESA and t → DESPESA.VALOR.
QHash<QString, QString> analyse(const QString& sql) {
    QHash<QString, QString> out;
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    // Allows an optional alias after the table. The lazy SET part stops before a WHERE, so
    // placeholders in the condition are never mapped.
    static const QRegularExpression update(
        QStringLiteral(
            "^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+[A-Za-z_][A-Za-z0-9_]*)?\\s+SET\\s+(.*?)"
            "(?:\\s+WHERE\\s+.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression values(QStringLiteral("^\\s*VALUES\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    // A prefix such as "V." on the column is matched and dropped.
    static const QRegularExpression assignment(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = insert.match(sql);
    if (m.hasMatch()) {
        const QString table = m.captured(1).toUpper();
        qsizetype end = -1;
        // capturedEnd(0) - 1 is the '(' that the INSERT pattern ended on.
        const QStringList columns = splitTopLevel(parenthesised(sql, m.capturedEnd(0) - 1, &end));
        if (end < 0)
            return out;
        // The column list must be followed by VALUES (. Any other form, such as INSERT … SELECT,
        // gives an empty map.
        const QString rest = sql.mid(end + 1);
        const QRegularExpressionMatch v = values.match(rest);
        if (!v.hasMatch())
            return out;
        qsizetype vend = -1;
        const QStringList exprs = splitTopLevel(parenthesised(rest, v.capturedEnd(0) - 1, &vend));
        // If the number of expressions differs from the number of columns, nothing is mapped.
        if (vend < 0 || exprs.size() != columns.size())
            return out;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString name = placeholderName(exprs.at(i));
            if (!name.isEmpty())
                out.insert(name.toLower(), table + QLatin1Char('.') + columns.at(i).toUpper());
        }
        return out;
    }
    // UPDATE VIAGEM V SET V.ROTA = :r, OBS = UPPER(:o) WHERE IDVIAGEM = :id gives only r →
    // VIAGEM.ROTA.
    m = update.match(sql);
    if (m.hasMatch()) {
        const QString table = m.captured(1).toUpper();
        for (const QString& part : splitTopLevel(m.captured(2))) {
            const QRegularExpressionMatch a = assignment.match(part);
            if (!a.hasMatch())
                continue;
            const QString name = placeholderName(a.captured(2));
            if (!name.isEmpty())
                out.insert(name.toLower(), table + QLatin1Char('.') + a.captured(1).toUpper());
        }
    }
    return out;
}

// The power is capped at 10^18, the largest that fits in qint64. An n of 0 or less gives 1.
qint64 power10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n && i < 18; ++i)
        p *= 10;
    return p;
}

} // namespace

// Replaces every rule. Keys are upper-cased here and in lookups, so case does not matter.
void setColumnRules(const QHash<QString, ColumnRule>& rules) {
    Registry& r = registry();
    QWriteLocker lock(&r.lock);
    r.rules.clear();
    for (auto it = rules.constBegin(); it != rules.constEnd(); ++it)
        r.rules.insert(it.key().toUpper(), it.value());
}

QHash<QString, QString> assignedColumns(const QString& sql) {
    Registry& r = registry();
    {
        // Cache hits only take the read lock.
        QReadLocker lock(&r.lock);
        auto it = r.statements.constFind(sql);
        if (it != r.statements.constEnd())
            return *it;
    }
    // A miss is analysed with no lock held and then stored under the write lock. Two threads may
    // analyse the same text, but they store the same result.
    const QHash<QString, QString> found = analyse(sql);
    QWriteLocker lock(&r.lock);
    r.statements.insert(sql, found);
    return found;
}

QVariant checkColumnValue(const QString& table, const QString& column, const QVariant& value) {
    ColumnRule rule;
    {
        Registry& r = registry();
        QReadLocker lock(&r.lock);
        auto it = r.rules.constFind(table.toUpper() + QLatin1Char('.') + column.toUpper());
        // A column with no rule passes unchanged.
        if (it == r.rules.constEnd())
            return value;
        rule = *it;
    }
    const QString name = column.toUpper();
    // A null or invalid value is refused only for a notNull column; otherwise it passes unchanged.
    if (value.isNull() || !value.isValid()) {
        if (rule.notNull)
            throw DbError(QStringLiteral("O campo %1 é obrigatório; nada foi gravado.").arg(name),
                          DbError::Kind::Value);
        return value;
    }
    switch (rule.kind) {
    case ColumnRule::Kind::Text: {
        // Only text values are checked, counted with texto::caracteres. A size of 0 or less means
        // no limit.
        if (value.typeId() != QMetaType::QString)
            return value;
        const QString s = value.toString();
        if (rule.size > 0 && texto::caracteres(s) > rule.size)
            throw refused(name, QStringLiteral("passa de %1 caracteres").arg(rule.size));
        return value;
    }
    case ColumnRule::Kind::Flag: {
        const QString s = value.toString();
        // An empty flag is no flag, as it always was where the system began (an empty text is NULL).
        if (s.isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        // The check is exact, so "s" or "n" in lower case are refused.
        if (s != QLatin1String("S") && s != QLatin1String("N"))
            throw refused(name, QStringLiteral("deve ser S ou N"));
        return value;
    }
    // Text is checked on its first 10 characters as yyyy-MM-dd, so "2026-06-15 08:00" checks 15
    // June 2026. The value itself is returned unconverted.
    case ColumnRule::Kind::Date:
    case ColumnRule::Kind::Timestamp: {
        QDate d;
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else if (value.typeId() == QMetaType::QString)
            d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        else
            return value;
        if (!d.isValid() || d.year() < brasil::kFirstYear || d.year() > brasil::kLastYear)
            throw refused(name, QStringLiteral("não é uma data entre %1 e %2")
                                    .arg(brasil::kFirstYear)
                                    .arg(brasil::kLastYear));
        return value;
    }
    case ColumnRule::Kind::Integer:
    case ColumnRule::Kind::Decimal: {
        const int scale = rule.kind == ColumnRule::Kind::Integer ? 0 : rule.scale;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            // An integer-typed value passes unchanged into an Integer column. Into a Decimal
            // column it goes on to the scale and range checks.
            if (rule.kind == ColumnRule::Kind::Integer)
                return value;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::QString:
        case QMetaType::ULongLong:
            break;
        default:
            return value;
        }
        bool number = false;
        // A string that is not a number is refused; any other non-number passes unchanged.
        const double v = brasil::toNumber(value, &number);
        if (!number) {
            if (value.typeId() == QMetaType::QString)
                throw refused(name, QStringLiteral("não é um número"));
            return value;
        }
        if (!std::isfinite(v))
            throw refused(name, QStringLiteral("não é um número finito"));
        // For scale 0, 3.5 is refused while 3.0 goes on.
        if (scale == 0 && v != std::trunc(v))
            throw refused(name, QStringLiteral("deve ser um número inteiro"));
        qint64 units = 0;
        const bool fits = brasil::toScaled(v, scale, &units);
        if (rule.kind == ColumnRule::Kind::Integer) {
            if (!fits)
                throw refused(name, QStringLiteral("é grande demais"));
            // Integer columns get the number as qlonglong, so the text "42" is stored as 42.
            return QVariant(qlonglong(units));
        }
        // A Decimal column allows |units| below 10^size. For size 5 and scale 2, the limit is
        // 100000 units, so 999.99 (99999) fits but 1234.5 (123450) is refused.
        const qint64 limit = power10(rule.size);
        if (!fits || units >= limit || units <= -limit)
            throw refused(name, QStringLiteral("é grande demais (máximo %1)")
                                    .arg(brasil::maximumText(rule.size, rule.scale)));
        // Rounded as NUMERIC(p,s) rounds, so SQLite stores what PostgreSQL stores.
        const double rounded = brasil::shortestDecimalFromUnits(units, scale).toDouble();
        // The comparison also turns a rounded -0.0 into 0.0.
        return QVariant(rounded == 0.0 ? 0.0 : rounded);
    }
    }
    // A kind that the switch does not handle passes unchanged.
    return value;
}

} // namespace db
