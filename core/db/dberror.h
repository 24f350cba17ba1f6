#pragma once

#include <QString>
#include <stdexcept>

namespace db {

/// A statement the database rejected, or a connection that failed. `text()` is the message an
/// operator sees, in Portuguese; for a violated uniqueness constraint it carries
/// "(OWNER.CONSTRAINT)". `detail()` keeps the engine's own text when there is one.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Unique,     // a uniqueness constraint
        Retryable,  // a conflict between clients that a new attempt resolves (deadlock, serialisation)
        Connection, // the connection is gone or cannot be opened
        Busy,       // a lock held by another client was not released within the bound
        Value,      // a value the column cannot hold (too large, too long, NUL, out of range)
    };

    explicit DbError(const QString& text, Kind kind = Kind::Other, const QString& code = QString(),
                     const QString& detail = QString())
        : std::runtime_error(text.toStdString())
        , m_text(text)
        , m_kind(kind)
        , m_code(code)
        , m_detail(detail)
    {
    }

    const QString& text() const { return m_text; }
    Kind kind() const { return m_kind; }
    /// SQLSTATE on PostgreSQL, the extended result code on SQLite.
    const QString& code() const { return m_code; }
    const QString& detail() const { return m_detail; }

private:
    QString m_text;
    Kind m_kind;
    QString m_code;
    QString m_detail;
};

} // namespace db
