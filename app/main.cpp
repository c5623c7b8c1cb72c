#include "main.h"

#include "app_root_page.h"
#include "flavors.h"

#include <vorna/engine/app_host.h>

#include <QCoreApplication>

namespace vorna {

void main()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvek"));
    QCoreApplication::setApplicationName(QStringLiteral("vorna"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.27"));
    engine::runApp(std::make_unique<AppRootPage>());
}

void main_vorna_prod()
{
    F::currentFlavor = Flavor::vornaProd;
    main();
}

}  // namespace vorna
