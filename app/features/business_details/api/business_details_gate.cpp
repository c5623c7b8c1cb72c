/*
 * Follows the current address and hides the wrapped child once a coverage answer says no. follow()
 * shows the child at once for each new address and starts ask() only when there are coordinates;
 * ask() may hide it later.
 */
#include "business_details_gate.h"

#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/location/coverage_repository.h"
#include "core/utils/get_set_storage.h"

#include <QVBoxLayout>

namespace vorna {

BusinessDetailsGate::BusinessDetailsGate(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    // A page shown without the root's address book (a preview) has no address to ask about.
    AddressBook *book = ProviderScope::find<AddressBook>(parent);
    if (!book)
        return;
    m_subscription = book->listenCurrent(
        [this](const AddressState &address) { follow(address.locationRaw); });
    // Differs from any address, an empty one included, so the first follow() is not stopped by its
    // comparison.
    m_shownRaw = QStringLiteral("\x01");
    follow(book->currentAddress().locationRaw);
}

void BusinessDetailsGate::follow(const QString &locationRaw)
{
    if (locationRaw == m_shownRaw)
        return;
    m_shownRaw = locationRaw;
    // Raised even when no question follows, so that a late answer for the previous address cannot
    // hide the child.
    const quint64 generation = ++m_generation;
    m_child->show();
    if (!GetSetStorage::hasValidCoordinates(locationRaw))
        return;
    launch(ask(locationRaw.trimmed(), generation));
}

QCoro::Task<void> BusinessDetailsGate::ask(QString text, quint64 generation)
{
    const Owner owner(this);
    CoverageRepository coverage;
    const bool covered = co_await owner.call(coverage.hasCoverageAtLocation(std::move(text)));
    if (generation == m_generation && !covered)
        m_child->hide();
}

}  // namespace vorna
