#include "inspector_preview.h"

#include "core/network/http_message.h"
#include "core/network_inspector/http_inspector.h"
#include "core/network_inspector/network_inspector_launcher.h"
#include "core/network_inspector/network_inspector_page.h"
#include "l10n/localizations_scope.h"

#include <QListView>
#include <QLocale>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

void recordFixtures(HttpInspector &inspector)
{
    inspector.log(QStringLiteral("Vorna started"));
    HttpRequest brands;
    brands.method = "GET";
    brands.url = QUrl(QStringLiteral("https://api.vorna.test/v2/brands?district=Kathmandu"));
    brands.headers.set("Authorization", "Bearer eyJhbGciOi.eyJzdWIiOiJ1MSJ9.c2ln");
    HttpResponse list;
    list.status = 200;
    list.headers.set("Content-Type", "application/json");
    list.body = R"([{"id":1,"name":"Nepal Gas"},{"id":2,"name":"Sagarmatha"}])";
    inspector.record(brands, list, 84);

    HttpRequest verify;
    verify.method = "POST";
    verify.url = QUrl(QStringLiteral("https://api.vorna.test/v2/auth/otp/verify"));
    verify.headers.set("Content-Type", "application/json");
    verify.body = R"({"phone":"9800000001","code":"482913"})";
    HttpResponse tokens;
    tokens.status = 200;
    tokens.headers.set("Content-Type", "application/json");
    tokens.body = R"({"accessToken":"at-1","refreshToken":"rt-1","user":{"name":"Sita"}})";
    inspector.record(verify, tokens, 312);

    HttpRequest orders;
    orders.method = "GET";
    orders.url = QUrl(QStringLiteral("https://api.vorna.test/v2/orders?page=1"));
    inspector.record(orders, HttpResponse::failed(QStringLiteral("connectionTimeout")), 15000);

    HttpRequest me;
    me.method = "GET";
    me.url = QUrl(QStringLiteral("https://api.vorna.test/v2/me"));
    HttpResponse refused;
    refused.status = 401;
    refused.body = R"({"error":{"code":"tokenExpired"}})";
    inspector.record(me, refused, 40);
}

}  // namespace

QWidget *buildInspectorPreview(const QString &language)
{
    auto *host = new QWidget;
    auto *inspector = new HttpInspector(host);
    recordFixtures(*inspector);
    auto *page = new NetworkInspectorPage(*inspector, host);
    page->setMinimumHeight(560);
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    applyLocale(host, QLocale(language));
    page->list()->setCurrentIndex(page->list()->model()->index(2, 0));
    return host;
}

QWidget *buildInspectorLauncherPreview(const QString &language)
{
    auto *host = new QWidget;
    applyLocale(host, QLocale(language));
    auto *page = new QWidget;
    auto *launcher = new NetworkInspectorLauncher(page, host);
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(launcher);
    return host;
}

}  // namespace vorna::render
