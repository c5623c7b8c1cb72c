#include "stateful_platform.h"

#include "core/utils/clock.h"

#include "test_jwt.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace vorna::test {

using nlohmann::ordered_json;

namespace {

constexpr const char *kApiPrefix = "/v2";

QStringList segmentsOf(const QByteArray &path)
{
    QStringList segments;
    for (const QByteArray &part : path.split('/')) {
        if (!part.isEmpty())
            segments << QUrl::fromPercentEncoding(part);
    }
    return segments;
}

// The values of the ":name" segments, or none when the path does not fit the pattern.
std::optional<QStringList> matchSegments(const QStringList &pattern, const QStringList &path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QStringList params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i].startsWith(u':'))
            params << path[i];
        else if (pattern[i] != path[i])
            return std::nullopt;
    }
    return params;
}

}  // namespace

QString StatefulPlatform::textOf(const ordered_json &json, const char *key)
{
    if (!json.is_object())
        return {};
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

QString StatefulPlatform::Call::query(const char *key) const
{
    const QUrlQuery items(QString::fromLatin1(request.rawQuery));
    return items.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bool StatefulPlatform::Call::hasQuery(const char *key) const
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery)).hasQueryItem(QString::fromLatin1(key));
}

StatefulPlatform::StatefulPlatform(FakePlatformServer &server)
    : m_server(server)
{
    seed();
    addRoutes();
    for (const char *method : {"GET", "POST", "PATCH", "PUT", "DELETE"}) {
        m_server.onPathPrefix(method, QByteArray(kApiPrefix) + '/',
                              [this, alive = m_alive](const RecordedRequest &request) {
                                  if (!*alive)
                                      return ScriptedResponse::json(503, {});
                                  return respond(request);
                              });
    }
}

StatefulPlatform::~StatefulPlatform()
{
    *m_alive = false;
}

void StatefulPlatform::seed()
{
    m_users = {
        {.id = kCustomerId,
         .phone = kCustomerPhone,
         .name = {},
         .platformRoles = {},
         .acceptedRoles = {}},
        {.id = kOwnerId,
         .phone = kOwnerPhone,
         .name = QStringLiteral("Ram Thapa"),
         .platformRoles = {},
         .acceptedRoles = {QStringLiteral("customer"), QStringLiteral("business")}},
        {.id = kDeliveryId,
         .phone = kDeliveryPhone,
         .name = QStringLiteral("Hari Gurung"),
         .platformRoles = {},
         .acceptedRoles = {QStringLiteral("customer"), QStringLiteral("member")}},
        {.id = kAdminId,
         .phone = kAdminPhone,
         .name = QStringLiteral("Asha Admin"),
         .platformRoles = {QStringLiteral("platform_admin")},
         .acceptedRoles = {QStringLiteral("customer"), QStringLiteral("admin")}},
    };
    m_brands = ordered_json::array({
        {{"_id", kBrandId}, {"name", "Prima Gas"}, {"nameNe", "प्राइमा ग्यास"}, {"sizeKg", 14.2}},
        {{"_id", kOtherBrandId},
         {"name", "Suvidha Gas"},
         {"nameNe", "सुविधा ग्यास"},
         {"sizeKg", 14.2}},
    });
    Dealer dealer;
    dealer.id = kDealerId;
    dealer.code = QStringLiteral("KTM01");
    dealer.displayName = QStringLiteral("Kathmandu Gas Centre");
    dealer.contactPhone = QStringLiteral("014444444");
    dealer.address = QStringLiteral("New Road, Kathmandu");
    // Around the centre of Kathmandu.
    dealer.area = {{27.68, 85.28}, {27.68, 85.36}, {27.75, 85.36}, {27.75, 85.28}, {27.68, 85.28}};
    dealer.offering = {{"sellsFullCylinder", true},
                       {"sellsHalfCylinder", false},
                       {"newCylinderPrice", 4500},
                       {"refillPrice", kRefillPrice},
                       {"halfCylinderPrice", 0},
                       {"refillDiscount", 0},
                       {"deliveryCharge", kDeliveryCharge},
                       {"defaultExchangeCharge", 100},
                       {"slaDays", 1},
                       {"deliveryWindows", {"morning", "evening"}}};
    dealer.brandPolicies = ordered_json::array({
        {{"brandId", kBrandId},
         {"accepted", true},
         {"sellsNew", true},
         {"exchangeChargeOverride", nullptr}},
        {{"brandId", kOtherBrandId},
         {"accepted", true},
         {"sellsNew", false},
         {"exchangeChargeOverride", 150}},
    });
    dealer.members = {
        {.userId = kOwnerId,
         .role = QStringLiteral("owner"),
         .state = QStringLiteral("active"),
         .vehicle = {}},
        {.userId = kDeliveryId,
         .role = QStringLiteral("delivery"),
         .state = QStringLiteral("active"),
         .vehicle = QStringLiteral("motorcycle")},
    };
    m_dealers.push_back(std::move(dealer));
}

void StatefulPlatform::add(const char *method, const char *pattern, Handler handler, bool open)
{
    m_routes.push_back({.method = method,
                        .segments = segmentsOf(pattern),
                        .open = open,
                        .handler = std::move(handler)});
}

void StatefulPlatform::addRoutes()
{
    const auto platformConfig = [](StatefulPlatform &, Call &) {
        return ok({{"maintenanceMode", false}});
    };
    add("GET", "/platform-config/public", platformConfig, true);
    add("POST", "/auth/otp", &StatefulPlatform::sendOtp, true);
    add("POST", "/auth/login", &StatefulPlatform::login, true);
    add("POST", "/auth/refresh", &StatefulPlatform::refresh, true);
    add("POST", "/auth/logout", &StatefulPlatform::logout, true);
    add("GET", "/me", &StatefulPlatform::me);
    add("PATCH", "/me/profile", &StatefulPlatform::patchProfile);
    add("POST", "/me/push-token",
        [](StatefulPlatform &, Call &) { return ok(ordered_json::object()); });
    add("GET", "/me/legal-documents", &StatefulPlatform::legalDocuments);
    add("POST", "/me/legal-documents/:type/accept", &StatefulPlatform::acceptLegal);
    add("GET", "/addresses", &StatefulPlatform::listAddresses);
    add("POST", "/addresses", &StatefulPlatform::addAddress);
    add("PATCH", "/addresses/:id", &StatefulPlatform::patchAddress);
    add("DELETE", "/addresses/:id", &StatefulPlatform::deleteAddress);
    add("GET", "/coverage", &StatefulPlatform::coverage);
    add("GET", "/coverage/areas", &StatefulPlatform::coverageAreas);
    add("GET", "/brands", &StatefulPlatform::brands);
    add("GET", "/dealers/:dealerId/members", &StatefulPlatform::members);
    add("GET", "/me/walk-in-code", &StatefulPlatform::walkInCode);
    // No loyalty programme runs on this platform: no points, no history.
    add("GET", "/me/loyalty", [](StatefulPlatform &, Call &) {
        return ok({{"balance", 0},
                   {"pointsRequiredForRedemption", 100},
                   {"items", ordered_json::array()},
                   {"page", 1},
                   {"hasMore", false}});
    });
    // Nobody owes a dealer on credit here.
    add("GET", "/me/credit", [](StatefulPlatform &, Call &) {
        return ok({{"items", ordered_json::array()}});
    });
    add("POST", "/dealers/:dealerId/members/invite", &StatefulPlatform::invite);
    add("POST", "/dealers/:dealerId/members/:userId/revoke", &StatefulPlatform::revoke);
    add("GET", "/dealers/:dealerId/cash/unsettled", &StatefulPlatform::cashUnsettled);
    // No agent shares a position here: nothing is on the road as the fleet map sees it.
    add("GET", "/dealers/:dealerId/tracks", [](StatefulPlatform &platform, Call &call) {
        std::optional<Answer> refused;
        if (!platform.managedDealer(call, refused))
            return *refused;
        return ok({{"items", ordered_json::array()}});
    });
    // The dealer's home: no account holds lent cylinders, no other items, no figures kept.
    add("GET", "/dealers/:dealerId/credit-accounts", [](StatefulPlatform &platform, Call &call) {
        std::optional<Answer> refused;
        if (!platform.managedDealer(call, refused))
            return *refused;
        return ok({{"items", ordered_json::array()}, {"page", 1}, {"hasMore", false}});
    });
    add("GET", "/dealers/:dealerId/products", [](StatefulPlatform &platform, Call &call) {
        std::optional<Answer> refused;
        if (!platform.managedDealer(call, refused))
            return *refused;
        return ok({{"products", ordered_json::array()}});
    });
    add("GET", "/dealers/:dealerId/analytics", [](StatefulPlatform &platform, Call &call) {
        std::optional<Answer> refused;
        if (!platform.managedDealer(call, refused))
            return *refused;
        return ok({{"byDay", ordered_json::array()}, {"totals", ordered_json::object()}});
    });
    add("GET", "/me/cash-position", &StatefulPlatform::myCashPosition);
    add("GET", "/dealers/:dealerId", &StatefulPlatform::dealer);
    add("GET", "/me/duty", &StatefulPlatform::duty);
    // No credit accounts and no saved signature: the customer pays cash.
    add("GET", "/me/credit", [](StatefulPlatform &, Call &) {
        return ok({{"items", ordered_json::array()}});
    });
    add("GET", "/me/signature", [](StatefulPlatform &, Call &) { return error(404, "notFound"); });
    // Nothing published: pages fall back to what they carry.
    add("GET", "/content/:type", [](StatefulPlatform &, Call &) {
        return ok({{"items", ordered_json::array()}});
    });
    add("GET", "/dealers/:dealerId/counter-till", &StatefulPlatform::counterTill);
    add("GET", "/dealers/:dealerId/customer-lookup", &StatefulPlatform::customerLookup);
    add("POST", "/orders/quote", &StatefulPlatform::quote);
    add("POST", "/orders/walk-in", &StatefulPlatform::walkIn);
    add("POST", "/orders", &StatefulPlatform::createOrder);
    add("GET", "/orders", &StatefulPlatform::listOrders);
    add("GET", "/orders/:id", &StatefulPlatform::getOrder);
    add("POST", "/orders/:id/transition", &StatefulPlatform::transition);
    add("POST", "/orders/:id/verify-qr", &StatefulPlatform::verifyCode);
    add("GET", "/orders/:id/qr-token", &StatefulPlatform::deliveryCredential);
    add("POST", "/orders/:id/mark-paid", &StatefulPlatform::markPaid);
    add("POST", "/orders/:id/rate", &StatefulPlatform::rate);
    add("POST", "/orders/:id/correct", &StatefulPlatform::correct);
    add("POST", "/orders/:id/issue", &StatefulPlatform::reportIssue);
    add("GET", "/notifications", &StatefulPlatform::listNotifications);
    add("GET", "/notifications/unread-count", &StatefulPlatform::unreadCount);
    add("POST", "/notifications/seen", &StatefulPlatform::markSeen);
}

void StatefulPlatform::injectFault(const QByteArray &method, const QByteArray &route, Fault fault,
                                   int times)
{
    m_faults.push_back(
        {.method = method.toUpper(), .segments = segmentsOf(route), .fault = fault, .left = times});
}

void StatefulPlatform::alterBodies(const QByteArray &method, const QByteArray &route,
                                   std::function<void(ordered_json &body)> change)
{
    m_bodyChanges.push_back(
        {.method = method.toUpper(), .segments = segmentsOf(route), .change = std::move(change)});
}

ScriptedResponse StatefulPlatform::respond(const RecordedRequest &request)
{
    QStringList path = segmentsOf(request.path);
    path.removeFirst();  // "v2"
    std::optional<Fault> fault;
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->method == request.method && matchSegments(it->segments, path)) {
            fault = it->fault;
            if (--it->left <= 0)
                m_faults.erase(it);
            break;
        }
    }
    if (fault && fault->kind == FaultKind::drop)
        return ScriptedResponse::dropped();
    if (fault && fault->kind == FaultKind::status) {
        const Answer answer = error(fault->status, fault->code.constData());
        return ScriptedResponse::json(answer.status, QByteArray::fromStdString(answer.body.dump()));
    }

    Answer answer;
    const Route *route = nullptr;
    std::optional<QStringList> params;
    for (const Route &candidate : m_routes) {
        if (candidate.method == request.method &&
            (params = matchSegments(candidate.segments, path))) {
            route = &candidate;
            break;
        }
    }
    if (!route) {
        m_unrouted << QString::fromLatin1(request.method + ' ' + request.path);
        answer = error(404, "notFound");
    } else {
        Call call{.request = request, .params = *params, .body = {}, .userId = {}};
        if (!request.body.isEmpty())
            call.body = ordered_json::parse(request.body.toStdString(), nullptr, false);
        for (const BodyChange &change : m_bodyChanges) {
            if (change.method == request.method && matchSegments(change.segments, path))
                change.change(call.body);
        }
        if (call.body.is_discarded())
            answer = error(400, "invalidParameter");
        else if (!route->open && (call.userId = sessionUser(request)).isEmpty())
            answer = error(401, "notAuthorized");
        else
            answer = handleOnce(*route, call);
    }
    ScriptedResponse response =
        ScriptedResponse::json(answer.status, QByteArray::fromStdString(answer.body.dump()));
    if (fault && fault->kind == FaultKind::dropAnswer)
        return ScriptedResponse::dropped();
    if (fault && fault->kind == FaultKind::delay)
        response.delay = fault->delay;
    return response;
}

StatefulPlatform::Answer StatefulPlatform::handleOnce(const Route &route, Call &call)
{
    const QString key = textOf(call.body, "idempotencyKey");
    if (key.isEmpty())
        return route.handler(*this, call);
    const QString slot = call.userId + u'|' + QString::fromLatin1(call.request.method) + u'|' +
                         QString::fromLatin1(call.request.path) + u'|' + key;
    if (const auto done = m_keyedAnswers.find(slot); done != m_keyedAnswers.end())
        return done->second;
    Answer answer = route.handler(*this, call);
    if (answer.status >= 200 && answer.status <= 299)
        m_keyedAnswers.emplace(slot, answer);
    return answer;
}

StatefulPlatform::Answer StatefulPlatform::ok(ordered_json body)
{
    return {.status = 200, .body = std::move(body)};
}

StatefulPlatform::Answer StatefulPlatform::error(int status, const char *code, ordered_json details)
{
    ordered_json envelope = {{"code", code}, {"message", code}};
    if (!details.is_null())
        envelope["details"] = std::move(details);
    return {.status = status, .body = {{"error", std::move(envelope)}}};
}

QDateTime StatefulPlatform::now() const
{
    return Clock::current().now().toUTC();
}

QString StatefulPlatform::nowText() const
{
    return now().toString(Qt::ISODateWithMs);
}

QString StatefulPlatform::nextId(const char *prefix)
{
    const int number = ++m_counters[QString::fromLatin1(prefix)];
    return QString::fromLatin1(prefix) + u'-' + QString::number(number);
}

// ---- Sessions

std::pair<QString, QString> StatefulPlatform::issueSession(const QString &userId)
{
    const QDateTime expires = now().addSecs(m_accessLifetime.count());
    const int serial = ++m_counters[QStringLiteral("session")];
    const QString access = jwt({{"sub", text(userId)},
                                {"iat", now().toSecsSinceEpoch()},
                                {"exp", expires.toSecsSinceEpoch()},
                                {"jti", serial}});
    const QString refresh = QStringLiteral("refresh-%1-%2").arg(userId).arg(serial);
    m_access.insert(access, {.userId = userId, .expiresAt = expires});
    m_refresh.insert(refresh, userId);
    return {access, refresh};
}

void StatefulPlatform::endSessions(const QString &userId)
{
    m_access.removeIf([&](const auto &entry) { return entry.value().userId == userId; });
    m_refresh.removeIf([&](const auto &entry) { return entry.value() == userId; });
}

QString StatefulPlatform::sessionUser(const RecordedRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer "))
        return {};
    const auto it = m_access.constFind(QString::fromLatin1(header.mid(7)));
    if (it == m_access.constEnd() || now() >= it->expiresAt)
        return {};
    return it->userId;
}

StatefulPlatform::Answer StatefulPlatform::sendOtp(Call &call)
{
    if (textOf(call.body, "phoneNumber").isEmpty() && textOf(call.body, "email").isEmpty())
        return error(400, "phoneNumberEmpty");
    return ok({{"sent", true}});
}

StatefulPlatform::Answer StatefulPlatform::login(Call &call)
{
    const QString phone = textOf(call.body, "phoneNumber");
    if (phone.isEmpty())
        return error(400, "phoneNumberEmpty");
    if (textOf(call.body, "code") != QLatin1String(kOtpCode))
        return error(400, "tokenExpiredOrUsed");
    auto user = std::ranges::find(m_users, phone, &User::phone);
    if (user == m_users.end()) {
        m_users.push_back({.id = nextId("u"),
                           .phone = phone,
                           .name = {},
                           .platformRoles = {},
                           .acceptedRoles = {}});
        user = m_users.end() - 1;
    }
    const auto [access, refreshToken] = issueSession(user->id);
    return ok({{"user",
                {{"id", text(user->id)}, {"phone", text(user->phone)}, {"name", text(user->name)}}},
               {"accessToken", text(access)},
               {"refreshToken", text(refreshToken)}});
}

StatefulPlatform::Answer StatefulPlatform::refresh(Call &call)
{
    const QString token = textOf(call.body, "refreshToken");
    const auto it = m_refresh.find(token);
    if (it == m_refresh.end())
        return error(401, "refreshTokenExpired");
    const QString userId = it.value();
    m_refresh.erase(it);  // rotated: a refresh token works once
    ++m_refreshCount;
    const auto [access, refreshToken] = issueSession(userId);
    return ok({{"accessToken", text(access)}, {"refreshToken", text(refreshToken)}});
}

StatefulPlatform::Answer StatefulPlatform::logout(Call &call)
{
    m_refresh.remove(textOf(call.body, "refreshToken"));
    return ok(ordered_json::object());
}

// ---- Account

StatefulPlatform::User *StatefulPlatform::findUser(const QString &id)
{
    const auto it = std::ranges::find(m_users, id, &User::id);
    return it == m_users.end() ? nullptr : &*it;
}

const StatefulPlatform::User *StatefulPlatform::findUser(const QString &id) const
{
    const auto it = std::ranges::find(m_users, id, &User::id);
    return it == m_users.end() ? nullptr : &*it;
}

ordered_json StatefulPlatform::userDocument(const User &user) const
{
    ordered_json roles = ordered_json::array();
    for (const QString &role : user.platformRoles)
        roles.push_back(text(role));
    return {{"id", text(user.id)},     {"phone", text(user.phone)},
            {"name", text(user.name)}, {"email", ""},
            {"username", ""},          {"platformRoles", roles}};
}

StatefulPlatform::Answer StatefulPlatform::me(Call &call)
{
    const User *user = findUser(call.userId);
    if (!user)
        return error(404, "userNotFound");
    ordered_json memberships = ordered_json::array();
    for (const Dealer &dealer : m_dealers) {
        if (const Member *member = membership(dealer, user->id)) {
            const bool manages = member->role != QLatin1String("delivery");
            memberships.push_back({{"membershipId", text(dealer.id + u'/' + user->id)},
                                   {"dealerId", text(dealer.id)},
                                   {"role", text(member->role)},
                                   {"capabilities", {{"canViewCustomerLedger", manages}}}});
        }
    }
    const auto addresses = m_addresses.find(user->id);
    const bool hasAddress = addresses != m_addresses.end() && !addresses->second.empty();
    const bool ordered = std::ranges::any_of(
        m_orders, [&](const Order &order) { return order.customerId == user->id; });
    return ok({{"user", userDocument(*user)},
               {"memberships", memberships},
               {"onboarding",
                {{"hasName", !user->name.isEmpty()},
                 {"hasAddress", hasAddress},
                 {"hasCompletedProfile", !user->name.isEmpty()},
                 {"hasOrderedBefore", ordered},
                 {"hasViewedMerchant", false}}}});
}

StatefulPlatform::Answer StatefulPlatform::patchProfile(Call &call)
{
    const QString name = textOf(call.body, "name").trimmed();
    if (name.isEmpty())
        return error(400, "nameEmpty");
    User *user = findUser(call.userId);
    user->name = name;
    return ok({{"user", userDocument(*user)}});
}

StatefulPlatform::Answer StatefulPlatform::legalDocuments(Call &call)
{
    const User *user = findUser(call.userId);
    const ordered_json terms = {{"contentType", "terms"},
                                {"role", "customer"},
                                {"title", {{"en", "Terms of use"}, {"ne", "प्रयोगका सर्तहरू"}}},
                                {"bodyEn", "Handle cylinders with care."},
                                {"bodyNe", "सिलिन्डर होसियारीसाथ चलाउनुहोस्।"},
                                {"publishedAt", "2025-12-01T00:00:00.000Z"}};
    const bool accepted = user->acceptedRoles.contains(QLatin1String("customer"));
    ordered_json document = terms;
    if (accepted)
        document["acceptedAt"] = "2025-12-02T00:00:00.000Z";
    return ok({{"pending", accepted ? ordered_json::array() : ordered_json::array({document})},
               {"accepted", accepted ? ordered_json::array({document}) : ordered_json::array()}});
}

StatefulPlatform::Answer StatefulPlatform::acceptLegal(Call &call)
{
    if (call.params.value(0) != QLatin1String("terms"))
        return error(400, "legalContentTypeInvalid");
    const QString role = textOf(call.body, "role");
    if (role.isEmpty())
        return error(400, "invalidParameter");
    User *user = findUser(call.userId);
    if (!user->acceptedRoles.contains(role))
        user->acceptedRoles << role;
    return ok(ordered_json::object());
}

bool StatefulPlatform::hasAcceptedTerms(const QString &userId) const
{
    const User *user = findUser(userId);
    return user && user->acceptedRoles.contains(QLatin1String("customer"));
}

// ---- Saved addresses

StatefulPlatform::Answer StatefulPlatform::listAddresses(Call &call)
{
    ordered_json list = ordered_json::array();
    for (const ordered_json &address : m_addresses[call.userId])
        list.push_back(address);
    return ok(list);
}

StatefulPlatform::Answer StatefulPlatform::addAddress(Call &call)
{
    const ordered_json &body = call.body;
    if (!body.is_object() || textOf(body, "street").isEmpty())
        return error(400, "locationEmpty");
    const auto point = body.find("point");
    if (point == body.end() || !point->is_object() || !point->contains("coordinates") ||
        !(*point)["coordinates"].is_array() || (*point)["coordinates"].size() != 2)
        return error(400, "locationRawEmpty");
    std::vector<ordered_json> &book = m_addresses[call.userId];
    ordered_json address = body;
    address["_id"] = text(nextId("a"));
    address["point"] = {{"type", "Point"}, {"coordinates", (*point)["coordinates"]}};
    const bool isDefault =
        book.empty() || (body.contains("isDefault") && body["isDefault"] == true);
    if (isDefault) {
        for (ordered_json &other : book)
            other["isDefault"] = false;
    }
    address["isDefault"] = isDefault;
    book.push_back(address);
    return {.status = 201, .body = address};
}

StatefulPlatform::Answer StatefulPlatform::patchAddress(Call &call)
{
    std::vector<ordered_json> &book = m_addresses[call.userId];
    const auto it = std::ranges::find_if(
        book, [&](const ordered_json &a) { return textOf(a, "_id") == call.params.value(0); });
    if (it == book.end())
        return error(404, "notFound");
    for (const auto &[key, value] : call.body.items()) {
        if (key == "point")
            (*it)["point"] = {{"type", "Point"},
                              {"coordinates", value.value("coordinates", ordered_json())}};
        else
            (*it)[key] = value;
    }
    if (call.body.value("isDefault", false)) {
        for (ordered_json &other : book)
            other["isDefault"] = &other == &*it;
    }
    return ok(*it);
}

StatefulPlatform::Answer StatefulPlatform::deleteAddress(Call &call)
{
    std::vector<ordered_json> &book = m_addresses[call.userId];
    const auto removed = std::erase_if(
        book, [&](const ordered_json &a) { return textOf(a, "_id") == call.params.value(0); });
    if (removed == 0)
        return error(404, "notFound");
    return ok(ordered_json::object());
}

std::vector<ordered_json> StatefulPlatform::addresses(const QString &userId) const
{
    const auto it = m_addresses.find(userId);
    return it == m_addresses.end() ? std::vector<ordered_json>() : it->second;
}

std::optional<ordered_json> StatefulPlatform::user(const QString &id) const
{
    const User *found = findUser(id);
    if (!found)
        return std::nullopt;
    return userDocument(*found);
}

// ---- Notifications

void StatefulPlatform::notify(const QString &userId, const QString &type, const QString &message,
                              const QString &orderId)
{
    m_notifications[userId].push_back({{"_id", text(nextId("n"))},
                                       {"seen", false},
                                       {"notification", text(message)},
                                       {"notificationType", text(type)},
                                       {"createdAt", text(nowText())},
                                       {"audience", nullptr},
                                       {"data", {{"orderId", text(orderId)}}}});
}

StatefulPlatform::Answer StatefulPlatform::listNotifications(Call &call)
{
    const int page = std::max(1, call.query("page").toInt());
    const int limit = std::max(1, call.hasQuery("limit") ? call.query("limit").toInt() : 20);
    const std::vector<ordered_json> &all = m_notifications[call.userId];
    ordered_json items = ordered_json::array();
    // Newest first.
    const int first = (page - 1) * limit;
    for (int i = first; i < first + limit && i < int(all.size()); ++i)
        items.push_back(all[all.size() - 1 - size_t(i)]);
    return ok({{"items", items}, {"page", page}, {"hasMore", first + limit < int(all.size())}});
}

StatefulPlatform::Answer StatefulPlatform::unreadCount(Call &call)
{
    const auto &all = m_notifications[call.userId];
    const auto unread =
        std::ranges::count_if(all, [](const ordered_json &n) { return n["seen"] == false; });
    return ok({{"unreadCount", unread}});
}

StatefulPlatform::Answer StatefulPlatform::markSeen(Call &call)
{
    std::vector<ordered_json> &all = m_notifications[call.userId];
    const bool everything = call.body.value("all", false);
    QStringList ids;
    if (call.body.contains("ids") && call.body["ids"].is_array()) {
        for (const ordered_json &id : call.body["ids"])
            ids << QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
    }
    if (!everything && ids.isEmpty())
        return error(400, "notiIdEmpty");
    for (ordered_json &notification : all) {
        if (everything || ids.contains(textOf(notification, "_id")))
            notification["seen"] = true;
    }
    return ok({{"updated", true}});
}

std::vector<ordered_json> StatefulPlatform::notifications(const QString &userId) const
{
    const auto it = m_notifications.find(userId);
    return it == m_notifications.end() ? std::vector<ordered_json>() : it->second;
}

}  // namespace vorna::test
