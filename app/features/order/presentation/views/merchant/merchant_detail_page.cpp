/*
 * Builds a dealer's page once from the summary it is given: logo, name, code, description and
 * contact rows, leaving out whatever is blank. The constructor decides which parts exist and keeps
 * pointers to those whose words depend on the language. readTexts then fills in these words, at
 * the end of construction and again on each language change, without rebuilding anything. A tap on
 * a contact row goes through open to a coroutine that hands the link to the URL launcher.
 */
#include "merchant_detail_page.h"

#include "merchant_card.h"
#include "merchant_contact_row.h"
#include "merchant_logo.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/openers/url_launcher.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kMerchantPadding = Spacing::s16;

// The link is taken by value so that it lives in the coroutine's frame: the string passed to open
// may be gone before the launcher has finished.
QCoro::Task<void> openMerchantLink(QWidget *context, QString link)
{
    const Owner owner(context);
    UrlLauncher launcher;
    auto opening = launcher.open(context, std::move(link));
    // Waiting through owner ties the rest of the coroutine to the page, which may be closed
    // meanwhile.
    co_await owner.call(std::move(opening));
}

}  // namespace

MerchantDetailPage::MerchantDetailPage(DealerSummary dealer, std::vector<QWidget *> appBarActions,
                                       VornaRefreshIndicator::Refresh refresh, QWidget *parent)
    : QWidget(parent)
    , m_dealer(std::move(dealer))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kMerchantPadding, kMerchantPadding, kMerchantPadding,
                               kMerchantPadding);
    column->setSpacing(0);

    m_logo = new MerchantLogo(m_dealer.logoUrl);
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::s8);
    column->addWidget(
        new KitText({.text = m_dealer.displayName,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary},
                     .alignment = Qt::AlignHCenter}));
    if (!m_dealer.code.isEmpty()) {
        column->addSpacing(Spacing::s4);
        // Made without text, as the line is a translated phrase around the code; readTexts sets
        // it.
        m_code = new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                              .alignment = Qt::AlignHCenter});
        column->addWidget(m_code);
    }
    column->addSpacing(Spacing::s16);

    // Trimmed before the test, so a description of spaces only gives no card.
    const QString description = m_dealer.description.trimmed();
    if (!description.isEmpty()) {
        auto *about = new MerchantCard(kMerchantPadding);
        m_aboutLabel = new KitText({.style =
                                        [](const VornaTheme &t) {
                                            TextStyle style = xsSemibold(t.textSecondary);
                                            return style;
                                        },
                                    .letterSpacing = 0.8});
        about->column()->addWidget(m_aboutLabel);
        about->column()->addSpacing(Spacing::s8);
        about->column()->addWidget(
            new KitText({.text = description, .style = [](const VornaTheme &t) {
                             TextStyle style = smRegular(t.textSecondary);
                             style.height = 1.5;
                             return style;
                         }}));
        m_aboutCard = about;
        column->addWidget(about);
        column->addSpacing(Spacing::s16);
    }

    const QString phone = m_dealer.contactPhone.trimmed();
    const QString email = m_dealer.email.trimmed();
    const QString website = m_dealer.website.trimmed();
    const QString address = m_dealer.address.trimmed();
    // No inner padding: the rows bring their own, and their divider lines can run the full width
    // of the card.
    auto *contacts = new MerchantCard(0);
    // Adds one row, or nothing for an empty value, and a row with an empty link gets no tap
    // handler. m_rows and m_rowLabels grow together, since readTexts pairs them by index. The
    // label is kept as a function, not as text, so it can be asked again in another language.
    const auto addRow = [this, contacts](Label label, const QString &icon, const QString &value,
                                         const QString &link, bool tabular) {
        if (value.isEmpty())
            return;
        std::function<void()> onTap;
        if (!link.isEmpty())
            onTap = [this, link] { open(link); };
        auto *row = new MerchantContactRow({.icon = {.name = icon},
                                            .value = value,
                                            .tabularFigures = tabular,
                                            .onTap = std::move(onTap),
                                            .dividerAbove = !m_rows.empty()});
        m_rows.push_back(row);
        m_rowLabels.push_back(label);
        contacts->column()->addWidget(row);
    };
    // The link is never empty here, even without a phone number; it is the test on the value that
    // drops the row. The same holds for the e-mail and website rows.
    addRow(l10n::merchantPhoneLbl, QStringLiteral("phone"), phone, QStringLiteral("tel:") + phone,
           true);
    addRow(l10n::emailLbl, QStringLiteral("mail"), email, QStringLiteral("mailto:") + email, false);
    addRow(l10n::website, QStringLiteral("language"), website, websiteLink(website), false);
    // An empty link makes the address a plain row that cannot be tapped.
    addRow(l10n::merchantLocationLbl, QStringLiteral("location_on"), address, {}, false);
    if (m_rows.empty()) {
        // The card has not been added to a layout and has no parent yet, so it must be deleted by
        // hand.
        delete contacts;
    } else {
        m_contactCard = contacts;
        column->addWidget(contacts);
    }
    column->addStretch(1);

    m_appBar = new VornaAppBar(l10n::newConversationMerchant(this));
    for (QWidget *action : appBarActions)
        m_appBar->addAction(action);
    m_refresh =
        new VornaRefreshIndicator(std::move(refresh), VornaScaffold::scrollingBody(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = m_refresh}));
    // Comes last because it needs the app bar and every row in place.
    readTexts();
}

QString MerchantDetailPage::websiteLink(const QString &website)
{
    // Trims for itself, as callers other than the constructor may pass the raw value.
    const QString trimmed = website.trimmed();
    if (trimmed.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

void MerchantDetailPage::readTexts()
{
    m_appBar->setTitle(l10n::newConversationMerchant(this));
    // The code line and the about label are null when the dealer lacks that text.
    if (m_code)
        m_code->setText(l10n::merchantCodeMeta(this, m_dealer.code));
    if (m_aboutLabel)
        m_aboutLabel->setText(l10n::settingsGroupAbout(this).toUpper());
    // setLabel also renews the accessible name of a row that can be tapped.
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        m_rows[index]->setLabel(m_rowLabels[index](this));
}

void MerchantDetailPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void MerchantDetailPage::open(const QString &link)
{
    launch(openMerchantLink(this, link));
}

}  // namespace vorna
