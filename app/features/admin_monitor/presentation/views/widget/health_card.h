#pragma once

#include "l10n/text_key.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

#include <optional>
#include <vector>

namespace vorna {

class KitText;

enum class HealthStatus { ok, warn, down };

// One part of the platform on the health page: its icon, title and lines, the failure
// detail in the danger colour (at most 3 lines), and its status as a pill. A failing card
// stands on a pale danger ground; a card with a tap opens its page, the whole card being
// the button.
class HealthCard final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        TextKey title{};
        std::vector<TextKey> lines{};
        std::optional<HealthStatus> status{};
        TextKey detail{};  // empty: none
        std::function<void()> onTap{};
    };

    explicit HealthCard(Args args, QWidget *parent = nullptr);

    const std::optional<HealthStatus> &status() const { return m_status; }
    KitText *titleText() const { return m_title; }
    const std::vector<KitText *> &lineTexts() const { return m_lines; }
    // Null without a status.
    KitText *pill() const { return m_pill; }
    // Null without a detail.
    KitText *detailText() const { return m_detail; }
    QColor background() const;

    QAccessible::Role accessibleRole() const override;

    // The colour of a status: success, amber or danger.
    static QColor statusColor(HealthStatus status, const QWidget *context);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<HealthStatus> m_status;
    KitText *m_title;
    std::vector<KitText *> m_lines;
    KitText *m_pill = nullptr;
    KitText *m_detail = nullptr;
};

}  // namespace vorna
