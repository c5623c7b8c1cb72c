/*
 * Registers the address and account holders with the feature registry and supplies the shells'
 * load, which awaits the saved addresses and then copies their default into the current address.
 * Both cubits are looked up from the root widget.
 */
#include "setting_holders.h"

#include "features/setting/api/setting_cubit.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/owner.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/shell_hooks.h"

namespace vorna {

namespace {

QCoro::Task<void> loadSavedAddresses(QWidget *root)
{
    auto &saved = read<SavedAddressesCubit>(root);
    auto &current = read<AddressCubit>(root);
    const Owner owner(root);
    co_await owner.call(saved.load());
    // Must follow the awaited load, since the default is read from the state it leaves. With no
    // default, the current address keeps its value.
    if (const std::optional<SavedAddressModel> address = saved.state().defaultAddress())
        current.setFromMap(address->toAddressState().toMap());
}

}  // namespace

void registerSettingHolders(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellSavedAddresses>(makeShellSavedAddresses);
    registry.provideForSession<AddressCubit>();
    registry.provideForSession<SavedAddressesCubit>();
    registry.provideForSession<SettingCubit>();
    registry.provideForSession<AddressBook>([](QWidget *root) {
        return std::make_unique<SettingAddressBook>(read<AddressCubit>(root),
                                                    read<SavedAddressesCubit>(root));
    });
}

std::unique_ptr<ShellSavedAddresses> makeShellSavedAddresses(QWidget *root)
{
    // The closure holds a bare pointer, so root must still exist whenever load is called; each
    // call starts another load.
    return std::make_unique<ShellSavedAddresses>(
        ShellSavedAddresses{.load = [root] { return loadSavedAddresses(root); }});
}

}  // namespace vorna
