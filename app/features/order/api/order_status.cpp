/*
 * Maps status texts to kinds through one table, which the text constructor searches from the top;
 * a new kind needs a row there or its text reads as other. Two statuses compare by kind and text,
 * so two different unknown texts are unequal although both are other.
 */
#include "order_status.h"

#include <array>
#include <utility>

namespace vorna {

namespace {

constexpr std::array<std::pair<const char16_t *, OrderStatus::Kind>, 9> kTexts = {{
    {u"placed", OrderStatus::placed},
    {u"pending_docs", OrderStatus::pendingDocs},
    {u"accepted", OrderStatus::accepted},
    {u"preparing", OrderStatus::preparing},
    {u"out_for_delivery", OrderStatus::outForDelivery},
    {u"arrived", OrderStatus::arrived},
    {u"delivered", OrderStatus::delivered},
    {u"failed_delivery", OrderStatus::failedDelivery},
    {u"cancelled", OrderStatus::cancelled},
}};

}  // namespace

// The kind comes from the member's default, which has to agree with this text.
OrderStatus::OrderStatus()
    : m_text(QStringLiteral("placed"))
{}

// Starts as other, which stands when no row matches.
OrderStatus::OrderStatus(QString text)
    : m_kind(other)
    , m_text(std::move(text))
{
    // Compared exactly: "Delivered" or " placed" is another status.
    for (const auto &[known, kind] : kTexts) {
        if (m_text == QStringView(known)) {
            m_kind = kind;
            break;
        }
    }
}

}  // namespace vorna
