/*
 * Frames a MerchantCompanyCard as a page, in a padded column that scrolls under an app bar. The
 * card does its own loading and saving.
 */
#include "company_details_edit_page.h"

#include "merchant_company_card.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

CompanyDetailsEditPage::CompanyDetailsEditPage(QString dealerId, QWidget *parent)
    : QWidget(parent)
    , m_card(new MerchantCompanyCard(std::move(dealerId)))
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    // The card was created without a parent; adding it to this layout makes content its parent and
    // so its owner.
    column->addWidget(m_card);
    // Takes up the spare height, so a short card stays at the top.
    column->addStretch(1);
    auto *bar = new VornaAppBar(TextKey(&l10n::businessDetails), this);
    auto *frame = new VornaScaffold({.appBar = bar, .body = VornaScaffold::scrollingBody(content)},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
