#pragma once

#include <QString>

namespace vorna {

// An order's status, read once from the platform's text: one of the nine statuses it names,
// or `other` for any other text. The text is kept as it came, for showing an unknown status
// and for writing it back.
class OrderStatus final
{
public:
    enum Kind {
        placed,
        pendingDocs,
        accepted,
        preparing,
        outForDelivery,
        arrived,
        delivered,
        failedDelivery,
        cancelled,
        other,
    };

    // "placed", as a document without a status reads.
    OrderStatus();
    // Implicit: a status is read from its text wherever one arrives (documents, fixtures).
    OrderStatus(QString text);

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }

    bool operator==(Kind kind) const { return m_kind == kind; }
    bool operator==(const OrderStatus &) const = default;

private:
    Kind m_kind = placed;
    QString m_text;
};

}  // namespace vorna
