#include "business_details_page.h"

#include "features/order/api/coverage_repository_v2.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/network/message_code.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

BusinessDetailsPage::BusinessDetailsPage(DealerSummary dealer, MerchantView merchantView,
                                         QWidget *parent)
    : QWidget(parent)
    , m_dealer(std::move(dealer))
    , m_merchantView(std::move(merchantView))
    , m_addressBook(read<AddressBook>(parent))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    showDealer();
}

void BusinessDetailsPage::showDealer()
{
    QWidget *old = m_view;
    m_view = m_merchantView(
        m_dealer, [this] { return reload(); }, this);
    m_layout->addWidget(m_view);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

QCoro::Task<void> BusinessDetailsPage::reload()
{
    const Owner owner(this);
    const QString raw = m_addressBook.currentAddress().locationRaw;
    if (!GetSetStorage::hasValidCoordinates(raw)) {
        showSnack(this, l10n::setYourLocationToOrder(this), SnackType::error);
        co_return;
    }
    const QStringList parts = raw.split(u',');
    const CoverageRepositoryV2 repository = CoverageRepositoryV2().fresh().ownedBy(owner);
    auto coverage = co_await owner.attempt(asApiFailure(
        repository.getCoverage(parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble())));
    if (!coverage) {
        showSnack(this, messageCode(coverage.error().code(), this), SnackType::error);
        co_return;
    }
    if (!coverage->dealer) {
        showSnack(this, l10n::noCoverageAtThisLocation(this), SnackType::error);
        co_return;
    }
    m_dealer = *coverage->dealer;
    showDealer();
}

}  // namespace vorna
