#pragma once

#include "secret_backend.h"

#include <QHash>

namespace vorna::plugins {

// Secrets in a JSON file that only the owner may read, for machines where no
// credential store answers. Every change is written atomically.
class OwnerFileBackend final : public SecretBackend
{
public:
    explicit OwnerFileBackend(QString filePath);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    const QString &filePath() const { return m_filePath; }

private:
    void load();
    void save() const;

    QString m_filePath;
    bool m_loaded = false;
    QHash<QString, QString> m_values;
};

}  // namespace vorna::plugins
