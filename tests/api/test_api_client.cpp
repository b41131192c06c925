#include "api/api_client.h"
#include "support/scripted_transport.h"
#include "support/settled.h"

#include <QTest>

#include <limits>

using namespace pingwell;
using namespace Qt::StringLiterals;

namespace {

APIClientPtr clientOf(const std::shared_ptr<HTTPTransport> &transport, const std::optional<QString> &token = {},
                      const QUrl &base = QUrl(u"https://pingwell.test"_s))
{
    return std::make_shared<const APIClient>(base, token, transport);
}

} // namespace

class TestAPIClient : public QObject
{
    Q_OBJECT

private slots:
    void normalizesBaseURL()
    {
        const auto normal = [](const QString &text) {
            const std::optional<QUrl> url = APIClient::normalizedBaseURL(text);
            return url ? QString::fromLatin1(url->toEncoded()) : QString();
        };
        QCOMPARE(normal(u"  pingwell.test/api// \n"_s), u"https://pingwell.test/api"_s);
        QCOMPARE(normal(u"http://localhost:8080"_s), u"http://localhost:8080"_s);
        QCOMPARE(normal(u"HTTPS://Pingwell.TEST"_s), u"https://pingwell.test"_s);
        QCOMPARE(normal(u"pingwell.test:8443"_s), u"https://pingwell.test:8443"_s);
        QCOMPARE(normal(u"http://[::1]:80/x"_s), u"http://[::1]:80/x"_s);
        QCOMPARE(normal(u"b\u00fccher.example"_s), u"https://xn--bcher-kva.example"_s);
        QCOMPARE(normal(u"pingwell.test/a%2Fb"_s), u"https://pingwell.test/a%2Fb"_s);
        for (const char *refused :
             {"", " \t\n", "///", "https://", "ftp://pingwell.test", "javascript://pingwell.test", "https://:8080",
              "https://pingwell.test?x=1", "https://pingwell.test?", "https://pingwell.test#top",
              "https://pingwell.test#", "https://pingwell.test:99999", "ping well.test", "pingwell.test/a b",
              "pingwell.test/%zz", "https://me:secret@pingwell.test", "https://me@pingwell.test",
              "https://pingwell.test\\@other.test"})
            QVERIFY2(normal(QString::fromLatin1(refused)).isEmpty(), refused);
    }

    void joinsPaths()
    {
        const auto joined = [](const char *base) {
            return clientOf(nullptr, {}, QUrl(QString::fromLatin1(base)))->makeURL(u"/a%2Fb/c"_s).toEncoded();
        };
        QCOMPARE(joined("https://h.test"), "https://h.test/a%2Fb/c"_ba);
        QCOMPARE(joined("https://h.test/"), "https://h.test/a%2Fb/c"_ba);
        QCOMPARE(joined("https://h.test/x%2Fy%25/"), "https://h.test/x%2Fy%25/a%2Fb/c"_ba);
    }

    void encodesQuery()
    {
        const QueryItems items{{u"redirect_uri"_s, u"pingwell://auth/callback"_s}, {u"a b"_s, u"1+1=2&\u00fc%"_s}};
        QCOMPARE(clientOf(nullptr)->makeURL(u"/auth/google"_s, items).toEncoded(),
                 "https://pingwell.test/auth/google?redirect_uri=pingwell%3A%2F%2Fauth%2Fcallback"
                 "&a%20b=1%2B1%3D2%26%C3%BC%25"_ba);
    }

    void writesJSON()
    {
        const JSONObject object{{u"a\n"_s, u"a\"\\\n/\u00e9\u2028"_s},
                                {u"b"_s, QString(QChar(0))},
                                {u"c"_s, std::numeric_limits<std::int64_t>::max()},
                                {u"d"_s, std::numeric_limits<std::int64_t>::min()},
                                {u"e"_s, true},
                                {u"f"_s, nullptr}};
        QCOMPARE(encoded(object), "{\"a\\n\":\"a\\\"\\\\\\n/\u00e9\u2028\",\"b\":\"\\u0000\",\"c\":9223372036854775807,"
                                  "\"d\":-9223372036854775808,\"e\":true,\"f\":null}"_ba);
    }

    void buildsRequests()
    {
        const APIClientPtr signedIn = clientOf(nullptr, u"t0k"_s);
        const HTTPRequest get = signedIn->makeRequest("GET", u"/dashboard"_s, {}, std::nullopt);
        QCOMPARE(get.timeout, std::chrono::seconds(20));
        QCOMPARE(headerOf(get, "Accept"), "application/json"_ba);
        QCOMPARE(headerOf(get, "Authorization"), "Bearer t0k"_ba);
        QCOMPARE(get.headers.size(), 2);
        QVERIFY(!get.body);

        const HTTPRequest post = clientOf(nullptr)->makeRequest("POST", u"/x"_s, {}, JSONObject());
        QCOMPARE(headerOf(post, "Content-Type"), "application/json"_ba);
        QCOMPARE(post.headers.size(), 2); // and no Authorization
        QCOMPARE(post.body, "{}"_ba);
    }

    void tellsFailureFromSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<APIError>>("expected");
        const auto row = [](int status, const QByteArray &body, const std::optional<APIError> &expected) {
            QTest::addRow("%d %s", status, body.constData()) << status << body << expected;
        };
        const auto wrong = [](int status) { return u"Something went wrong (HTTP %1). Try again."_s.arg(status); };
        const QString ended = u"Your session has ended. Sign in again."_s;

        row(200, "", std::nullopt);
        row(299, "<html>", std::nullopt);
        row(200, R"([{"success":false}])", std::nullopt);
        row(200, R"({"success":"false"})", std::nullopt);
        row(200, R"({"success":null,"message":"m"})", std::nullopt);
        row(200, R"({"success":false,"code":"c","message":"m"})", APIError(400, u"c"_s, u"m"_s));
        row(200, R"({"success":false})", APIError(400, std::nullopt, wrong(200)));
        row(201, R"({"success":false})", APIError(201, std::nullopt, wrong(201)));
        row(403, R"({"code":"limit"})", APIError(403, u"limit"_s, wrong(403)));
        row(403, R"({"success":true})", APIError(403, std::nullopt, wrong(403)));
        row(401, "nope", APIError(401, std::nullopt, ended));
        row(401, R"({"message":"Bye."})", APIError(401, std::nullopt, u"Bye."_s));
        row(500, R"({"message":7,"code":[]})", APIError(500, std::nullopt, wrong(500)));
        row(302, "", APIError(302, std::nullopt, wrong(302)));
        row(199, "", APIError(199, std::nullopt, wrong(199)));
        row(0, "{}", APIError::offline());
    }

    void tellsFailureFromSuccess()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<APIError>, expected);
        const auto transport = std::make_shared<ScriptedTransport>();
        transport->always("GET", "/x", ScriptedAnswer::raw(status, body));

        const auto sent = settle(send(clientOf(transport), "GET", u"/x"_s, {}, std::nullopt));
        QCOMPARE(sent.error, expected);
        if (!expected)
            QCOMPARE(sent.value, body);
        // The same rules hold where only the service's sentence is wanted.
        QCOMPARE(settle(sendForMessage(clientOf(transport), "GET", u"/x"_s, std::nullopt)).error, expected);
    }

    void passesOnTransportFailures()
    {
        const auto transport = std::make_shared<ScriptedTransport>();
        transport->planNext(ScriptedAnswer::noAnswer());
        const APIError offline(0, u"offline"_s, u"Can't reach the Pingwell server. Check your connection."_s);
        QCOMPARE(settle(send(clientOf(transport), "GET", u"/x"_s, {}, std::nullopt)).error, offline);
    }

    void findsTheMessage()
    {
        const auto message = [](const QByteArray &body) {
            const auto transport = std::make_shared<ScriptedTransport>();
            transport->planNext(ScriptedAnswer::raw(200, body));
            return settle(sendForMessage(clientOf(transport), "DELETE", u"/x"_s, std::nullopt)).value.value();
        };
        QCOMPARE(message(R"({"success":true,"message":"Done."})"), u"Done."_s);
        for (const char *silent : {R"({"success":true})", R"({"message":{}})", R"("Done.")", ""})
            QVERIFY2(!message(silent), silent);
    }
};

QTEST_GUILESS_MAIN(TestAPIClient)
#include "test_api_client.moc"
