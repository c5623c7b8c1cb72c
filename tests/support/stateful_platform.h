#pragma once

#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vorna::test {

// The platform's REST server with memory, on a FakePlatformServer: users and their
// sessions (access tokens that expire on the installed clock, rotating refresh tokens),
// legal acceptance, saved addresses, dealers with a service area and an offering, the brand
// catalogue, quotes and orders with their status history, assignment, the delivery code,
// ratings and notifications. A keyed write is carried out once per user, method and path.
// It answers the current API under "/v2" with the bodies and
// the error envelope ({"error": {"code", "message", "details"}}) the app reads, and a fault
// can be put on any route for its next calls.
//
//     StatefulPlatform platform(m_server);
//     platform.injectFault("POST", "/orders", {.kind = StatefulPlatform::FaultKind::dropAnswer});
class StatefulPlatform final
{
public:
    // The seeded world.
    static constexpr const char *kCustomerId = "u-customer";
    static constexpr const char *kCustomerPhone = "9812345678";
    static constexpr const char *kOwnerId = "u-owner";
    static constexpr const char *kOwnerPhone = "9801111111";
    static constexpr const char *kDeliveryId = "u-delivery";
    static constexpr const char *kDeliveryPhone = "9802222222";
    static constexpr const char *kAdminId = "u-admin";
    static constexpr const char *kAdminPhone = "9803333333";
    static constexpr const char *kDealerId = "d-kathmandu";
    static constexpr const char *kBrandId = "b-prima";
    static constexpr const char *kOtherBrandId = "b-suvidha";
    // The code every phone number receives.
    static constexpr const char *kOtpCode = "1234";
    // A point inside the dealer's area and one outside it.
    static constexpr double kInsideLat = 27.7172;
    static constexpr double kInsideLng = 85.3240;
    static constexpr double kOutsideLat = 28.2096;
    static constexpr double kOutsideLng = 83.9856;
    static constexpr int kRefillPrice = 1910;
    static constexpr int kDeliveryCharge = 50;

    enum class FaultKind {
        status,      // answers with the status and code, changes nothing
        drop,        // closes the connection before the request is handled
        dropAnswer,  // handles the request, then closes the connection unanswered
        delay,       // handles the request and answers after the delay
    };
    struct Fault
    {
        FaultKind kind = FaultKind::status;
        int status = 500;
        QByteArray code = "internalServerError";
        std::chrono::milliseconds delay{0};
    };

    explicit StatefulPlatform(FakePlatformServer &server);
    ~StatefulPlatform();
    StatefulPlatform(const StatefulPlatform &) = delete;
    StatefulPlatform &operator=(const StatefulPlatform &) = delete;

    // route is a pattern under "/v2", such as "/orders/:id/transition"; the fault applies to
    // the next `times` calls that match it.
    void injectFault(const QByteArray &method, const QByteArray &route, Fault fault, int times = 1);
    void setAccessLifetime(std::chrono::seconds lifetime) { m_accessLifetime = lifetime; }
    // Every later call that matches route is handled with its body changed, as if the client
    // had sent that body: a step broken on purpose, to show that the road notices.
    void alterBodies(const QByteArray &method, const QByteArray &route,
                     std::function<void(nlohmann::ordered_json &body)> change);

    // Tokens for a user as a sign-in hands them out: {access, refresh}.
    std::pair<QString, QString> issueSession(const QString &userId);
    // Ends every session of the user, as a sign-out everywhere does.
    void endSessions(const QString &userId);
    // A notice of the platform's own for the user, about no order (a new area served).
    void sendNotice(const QString &userId, const QString &type, const QString &text)
    {
        notify(userId, type, text, QString());
    }

    // What the platform holds, for the test's checks.
    std::vector<nlohmann::ordered_json> orders() const;
    std::optional<nlohmann::ordered_json> order(const QString &id) const;
    QString deliveryCode(const QString &orderId) const;
    std::vector<nlohmann::ordered_json> addresses(const QString &userId) const;
    std::vector<nlohmann::ordered_json> notifications(const QString &userId) const;
    std::optional<nlohmann::ordered_json> user(const QString &id) const;
    bool hasAcceptedTerms(const QString &userId) const;
    int refreshCount() const { return m_refreshCount; }
    // Requests no route answered ("GET /v2/…"), in arrival order.
    const QStringList &unrouted() const { return m_unrouted; }

private:
    struct Answer
    {
        int status = 200;
        nlohmann::ordered_json body;
    };
    struct Call
    {
        const RecordedRequest &request;
        QStringList params;
        nlohmann::ordered_json body;
        QString userId;

        QString query(const char *key) const;
        bool hasQuery(const char *key) const;
    };
    using Handler = std::function<Answer(StatefulPlatform &, Call &)>;
    struct Route
    {
        QByteArray method;
        QStringList segments;
        bool open = false;  // answered without a session
        Handler handler;
    };
    struct PendingFault
    {
        QByteArray method;
        QStringList segments;
        Fault fault;
        int left = 1;
    };
    struct BodyChange
    {
        QByteArray method;
        QStringList segments;
        std::function<void(nlohmann::ordered_json &)> change;
    };
    struct User
    {
        QString id;
        QString phone;
        QString name;
        QStringList platformRoles;
        QStringList acceptedRoles;
    };
    struct Member
    {
        QString userId;
        QString role;
        QString state;
        QString vehicle;
    };
    struct Dealer
    {
        QString id;
        QString code;
        QString displayName;
        QString contactPhone;
        QString address;
        std::vector<std::pair<double, double>> area;  // latitude, longitude
        nlohmann::ordered_json offering;
        nlohmann::ordered_json brandPolicies;
        std::vector<Member> members;
    };
    struct Order
    {
        nlohmann::ordered_json document;
        QString customerId;
        QString deliveryCode;
        bool codeVerified = false;
    };
    struct Session
    {
        QString userId;
        QDateTime expiresAt;
    };

    static QString textOf(const nlohmann::ordered_json &json, const char *key);
    static std::string text(const QString &value) { return value.toStdString(); }

    ScriptedResponse respond(const RecordedRequest &request);
    // A write whose body carries an "idempotencyKey" is carried out once per user, method,
    // path and key: a repeat gets the first answer again and changes nothing.
    Answer handleOnce(const Route &route, Call &call);
    void addRoutes();
    void add(const char *method, const char *pattern, Handler handler, bool open = false);
    void seed();
    QString sessionUser(const RecordedRequest &request) const;
    QDateTime now() const;
    QString nowText() const;
    QString nextId(const char *prefix);
    void notify(const QString &userId, const QString &type, const QString &text,
                const QString &orderId);

    // Answers.
    static Answer ok(nlohmann::ordered_json body);
    static Answer error(int status, const char *code,
                        nlohmann::ordered_json details = nlohmann::ordered_json());

    // Auth and account.
    Answer sendOtp(Call &call);
    Answer login(Call &call);
    Answer refresh(Call &call);
    Answer logout(Call &call);
    Answer me(Call &call);
    Answer patchProfile(Call &call);
    Answer legalDocuments(Call &call);
    Answer acceptLegal(Call &call);
    Answer listAddresses(Call &call);
    Answer addAddress(Call &call);
    Answer patchAddress(Call &call);
    Answer deleteAddress(Call &call);

    // Catalogue and coverage.
    Answer coverage(Call &call);
    Answer coverageAreas(Call &call);
    Answer brands(Call &call);
    Answer members(Call &call);
    Answer walkInCode(Call &call);
    Answer invite(Call &call);
    Answer revoke(Call &call);
    Answer cashUnsettled(Call &call);
    Answer myCashPosition(Call &call);
    Answer dealer(Call &call);
    Answer duty(Call &call);
    Answer counterTill(Call &call);
    Answer customerLookup(Call &call);

    // Orders.
    Answer quote(Call &call);
    Answer createOrder(Call &call);
    Answer listOrders(Call &call);
    Answer getOrder(Call &call);
    Answer transition(Call &call);
    Answer verifyCode(Call &call);
    Answer deliveryCredential(Call &call);
    Answer markPaid(Call &call);
    Answer rate(Call &call);
    Answer walkIn(Call &call);
    Answer correct(Call &call);
    Answer reportIssue(Call &call);

    // Notifications.
    Answer listNotifications(Call &call);
    Answer unreadCount(Call &call);
    Answer markSeen(Call &call);

    User *findUser(const QString &id);
    const User *findUser(const QString &id) const;
    Dealer *findDealer(const QString &id);
    const Member *membership(const Dealer &dealer, const QString &userId) const;
    Dealer *dealerAt(double lat, double lng);
    Order *findOrder(const QString &id);
    // The order when the caller may see it: its customer, or a member of its dealer.
    Order *visibleOrder(Call &call);
    // The dealer of the path's ":dealerId" when the caller is its owner or manager.
    Dealer *managedDealer(Call &call, std::optional<Answer> &refused);
    // A counter customer of the dealer: phone, name, address and what they usually buy.
    std::optional<nlohmann::ordered_json> counterCustomer(const Dealer &dealer,
                                                          const QString &phone) const;
    // Prices the lines at the dealer: the quote document, or an error answer.
    std::optional<Answer> priceLines(const Dealer &dealer, const nlohmann::ordered_json &lines,
                                     nlohmann::ordered_json &quote) const;
    nlohmann::ordered_json userDocument(const User &user) const;
    nlohmann::ordered_json dealerSummary(const Dealer &dealer) const;
    // What each agent of the dealer holds from delivered cash orders: amount and trips.
    std::map<QString, std::pair<qint64, qint64>> cashHeld(const Dealer &dealer) const;
    void addHistory(Order &order, const QString &status);

    FakePlatformServer &m_server;
    // The server outlives the platform and may still be asked while the test tears down.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<Route> m_routes;
    std::vector<PendingFault> m_faults;
    std::vector<BodyChange> m_bodyChanges;
    std::chrono::seconds m_accessLifetime{15 * 60};
    std::vector<User> m_users;
    std::vector<Dealer> m_dealers;
    nlohmann::ordered_json m_brands;
    QHash<QString, Session> m_access;
    QHash<QString, QString> m_refresh;  // refresh token → user id
    std::map<QString, std::vector<nlohmann::ordered_json>> m_addresses;
    std::vector<Order> m_orders;
    std::map<QString, std::vector<nlohmann::ordered_json>> m_notifications;
    QHash<QString, int> m_counters;
    QStringList m_unrouted;
    std::map<QString, Answer> m_keyedAnswers;
    int m_refreshCount = 0;
};

}  // namespace vorna::test
