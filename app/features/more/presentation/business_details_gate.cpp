/*
 * Keeps its child visible until a coverage lookup says that the current delivery address is not
 * covered, then hides the whole widget so that the layout around it closes up.
 */
#include "business_details_gate.h"

#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/location/coverage_areas.h"
#include "core/location/coverage_repository.h"

#include <QVBoxLayout>

namespace vorna {

BusinessDetailsGate::BusinessDetailsGate(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    launch(check());
}

QCoro::Task<void> BusinessDetailsGate::check()
{
    const AddressBook *book = ProviderScope::find<AddressBook>(this);
    const QString raw = book ? book->currentAddress().locationRaw.trimmed() : QString();
    // A missing address book, an empty address and malformed coordinates all end here, with the
    // child left visible and no request made.
    if (!parseLatLng(raw))
        co_return;
    const Owner owner(this);
    const bool covered = co_await owner.call(CoverageRepository().hasCoverageAtLocation(raw));
    setVisible(covered);
}

}  // namespace vorna
