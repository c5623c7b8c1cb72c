#pragma once

#include <QObject>
#include <QString>

namespace vorna {

// The text of a field, shared between the field and the screen: the screen can read, set
// and clear it, and the field follows.
class TextController final : public QObject
{
    Q_OBJECT

public:
    explicit TextController(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};

}  // namespace vorna
