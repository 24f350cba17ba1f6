#pragma once

#include <QString>
#include <stdexcept>

namespace db {

/// A statement the database rejected, or a connection that failed. `text()` is the message an
/// operator sees; for a violated uniqueness constraint it carries "(OWNER.CONSTRAINT)".
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, Unique, Retryable, Connection };

    explicit DbError(const QString& text, Kind kind = Kind::Other, const QString& code = QString())
        : std::runtime_error(text.toStdString())
        , m_text(text)
        , m_kind(kind)
        , m_code(code)
    {
    }

    const QString& text() const { return m_text; }
    Kind kind() const { return m_kind; }
    /// SQLSTATE on PostgreSQL, the extended result code on SQLite.
    const QString& code() const { return m_code; }

private:
    QString m_text;
    Kind m_kind;
    QString m_code;
};

} // namespace db
