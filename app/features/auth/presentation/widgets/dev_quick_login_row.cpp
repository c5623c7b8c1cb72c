/*
 * Shows one chip per account plus a settings chip inside a dashed frame. m_chips and m_accounts
 * run in step: the chip at an index belongs to the account at that index. A tap only passes the
 * phone number to the callback; the chips change when the owner calls setRunning, which sets
 * label, state and handler of the account chips together.
 */
#include "dev_quick_login_row.h"

#include "env_config_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kQuickPadding = 12;
constexpr int kQuickRadius = 12;
constexpr int kQuickGap = 8;

}  // namespace

DevQuickLoginRow::DevQuickLoginRow(std::vector<SignInSettings::QuickLoginAccount> accounts,
                                   std::function<void(const QString &)> onPick, QWidget *parent)
    : KitWidget(parent)
    , m_accounts(std::move(accounts))
    , m_onPick(std::move(onPick))
    , m_envConfig(new CusButton({.labelKey = TextKey(&l10n::devEnvConfig),
                                 .glyph = VornaIcon{QStringLiteral("dns"), true},
                                 .variant = CusButtonVariant::chipAction,
                                 .onPressed = [this] { launch(EnvConfigSheet::show(this)); }}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kQuickPadding, kQuickPadding, kQuickPadding, kQuickPadding);
    column->setSpacing(kQuickGap);
    // A development aid, never translated.
    column->addWidget(
        new KitText({.text = QStringLiteral("DEV QUICK LOGIN -- Vorna Dev"),
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                     .alignment = Qt::AlignHCenter}));
    auto *row = new FlowRow(kQuickGap);
    row->setCentred(true);
    // The chips start empty; the setRunning call at the end of the constructor gives them their
    // labels and handlers.
    for (std::size_t index = 0; index < m_accounts.size(); ++index) {
        auto *chip = new CusButton({});
        m_chips.push_back(chip);
        row->add(chip);
    }
    // This chip is not added to m_chips, so setRunning never touches it and it stays usable while
    // a login runs.
    row->add(m_envConfig);
    column->addWidget(row);
    setRunning(std::nullopt);
}

// No value means that no login runs, and the account chips can be tapped. With three accounts and
// the second one's number, the second chip is busy without a label, the first and third are
// disabled, and none has a handler. A number that matches no account disables them all.
void DevQuickLoginRow::setRunning(std::optional<QString> phone)
{
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        const SignInSettings::QuickLoginAccount &account = m_accounts[index];
        // An optional without a value equals no string, so an idle row marks no chip as running,
        // not even for an account whose phone is empty.
        const bool running = phone == account.phone;
        m_chips[index]->setArgs(
            {.label = running ? QString() : account.label,
             .variant = CusButtonVariant::chipAction,
             .disabled = phone.has_value() && !running,
             .busy = running,
             .onPressed = phone ? std::function<void()>()
                                : [this, number = account.phone] { m_onPick(number); }});
    }
}

void DevQuickLoginRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kQuickRadius, kQuickRadius);
    painter.setPen(QPen(PageInk::onCard(theme()).borderEdge, 1, Qt::DashLine));
    painter.drawPath(frame);
}

}  // namespace vorna
