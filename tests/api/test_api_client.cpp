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

/// Breaks every promise a transport makes.
class LawlessTransport final : public HTTPTransport
{
public:
    QCoro::Task<HTTPResponse> perform(HTTPRequest) override
    {
        throw std::runtime_error("the platform's own words");
        co_return HTTPResponse();
    }
};

} // namespace

class TestAPIClient : public QObject
{
    Q_OBJECT

private slots:
    void normalizesBaseURL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &text, const QString &expected) {
            QTest::newRow(name) << text << expected;
        };
        row("padded, path, two slashes", u"  pingwell.test/api// \n"_s, u"https://pingwell.test/api"_s);
        row("http stays", u"http://localhost:8080"_s, u"http://localhost:8080"_s);
        row("upper-case scheme and host", u"HTTPS://Pingwell.TEST"_s, u"https://pingwell.test"_s);
        row("port without scheme", u"pingwell.test:8443"_s, u"https://pingwell.test:8443"_s);
        row("IPv6", u"http://[::1]:80/x"_s, u"http://[::1]:80/x"_s);
        row("international name", u"b\u00fccher.example"_s, u"https://xn--bcher-kva.example"_s);
        row("encoded path kept", u"pingwell.test/a%2Fb"_s, u"https://pingwell.test/a%2Fb"_s);
        row("empty", u""_s, {});
        row("blank", u" \t\n"_s, {});
        row("slashes only", u"///"_s, {});
        row("scheme only", u"https://"_s, {});
        row("file transfer", u"ftp://pingwell.test"_s, {});
        row("script", u"javascript://pingwell.test"_s, {});
        row("query", u"https://pingwell.test?x=1"_s, {});
        row("empty query", u"https://pingwell.test?"_s, {});
        row("fragment", u"https://pingwell.test#top"_s, {});
        row("empty fragment", u"https://pingwell.test#"_s, {});
        row("port without host", u"https://:8080"_s, {});
        row("impossible port", u"https://pingwell.test:99999"_s, {});
        row("blank in host", u"ping well.test"_s, {});
        row("blank in path", u"pingwell.test/a b"_s, {});
        row("bad escape", u"pingwell.test/%zz"_s, {});
        row("name and password", u"https://me:secret@pingwell.test"_s, {});
        row("name", u"https://me@pingwell.test"_s, {});
        row("backslash", u"https://pingwell.test\\@other.test"_s, {});
    }

    void normalizesBaseURL()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<QUrl> url = APIClient::normalizedBaseURL(text);
        QCOMPARE(url ? QString::fromLatin1(url->toEncoded()) : QString(), expected);
    }

    void defaultBaseURLIsNormal()
    {
        const QUrl url = APIClient::defaultBaseURL();
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(APIClient::normalizedBaseURL(url.toString()), url);
    }

    void joinsPaths_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no path") << u"https://h.test"_s << u"https://h.test/a%2Fb/c"_s;
        QTest::newRow("one slash") << u"https://h.test/"_s << u"https://h.test/a%2Fb/c"_s;
        QTest::newRow("prefix") << u"https://h.test/api"_s << u"https://h.test/api/a%2Fb/c"_s;
        QTest::newRow("prefix and slash") << u"https://h.test/api/"_s << u"https://h.test/api/a%2Fb/c"_s;
        QTest::newRow("encoded prefix") << u"https://h.test/x%2Fy%25"_s << u"https://h.test/x%2Fy%25/a%2Fb/c"_s;
    }

    void joinsPaths()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const APIClientPtr client = clientOf(nullptr, {}, QUrl(base));
        QCOMPARE(QString::fromLatin1(client->makeURL(u"/a%2Fb/c"_s).toEncoded()), expected);
    }

    void encodesQuery()
    {
        const QueryItems items{{u"redirect_uri"_s, u"pingwell://auth/callback"_s}, {u"a b"_s, u"1+1=2&\u00fc%"_s}};
        QCOMPARE(clientOf(nullptr)->makeURL(u"/auth/google"_s, items).toEncoded(),
                 "https://pingwell.test/auth/google?redirect_uri=pingwell%3A%2F%2Fauth%2Fcallback"
                 "&a%20b=1%2B1%3D2%26%C3%BC%25"_ba);
    }

    void writesJSON_data()
    {
        QTest::addColumn<JSON>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("text") << JSON(u"a\"\\\n/\u00e9\u2028") << "\"a\\\"\\\\\\n/\u00e9\u2028\""_ba;
        QTest::newRow("zero byte") << JSON(QString(QChar(0))) << R"("\u0000")"_ba;
        QTest::newRow("most") << JSON(std::numeric_limits<std::int64_t>::max()) << "9223372036854775807"_ba;
        QTest::newRow("least") << JSON(std::numeric_limits<std::int64_t>::min()) << "-9223372036854775808"_ba;
        QTest::newRow("flag") << JSON(true) << "true"_ba;
        QTest::newRow("null") << JSON(nullptr) << "null"_ba;
    }

    void writesJSON()
    {
        QFETCH(JSON, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(value.encoded(), expected);
        const JSONObject object{{u"k\n"_s, value}, {u"z"_s, 5}};
        QCOMPARE(encoded(object), "{\"k\\n\":" + expected + ",\"z\":5}");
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
        const auto good = [](const char *name, int status, const QByteArray &body) {
            QTest::newRow(name) << status << body << std::optional<APIError>();
        };
        const auto bad = [](const char *name, int status, const QByteArray &body, const APIError &expected) {
            QTest::newRow(name) << status << body << std::optional(expected);
        };
        const auto wrong = [](int status) { return u"Something went wrong (HTTP %1). Try again."_s.arg(status); };
        const QString ended = u"Your session has ended. Sign in again."_s;

        good("empty 204", 204, "");
        good("empty 200", 200, "");
        good("no JSON", 299, "<html>");
        good("a list", 200, R"([{"success":false}])");
        good("success of another type", 200, R"({"success":"false"})");
        good("success null", 200, R"({"success":null,"message":"m"})");
        bad("200 refused", 200, R"({"success":false,"code":"c","message":"m"})", APIError(400, u"c"_s, u"m"_s));
        bad("200 refused without words", 200, R"({"success":false})", APIError(400, std::nullopt, wrong(200)));
        bad("201 refused", 201, R"({"success":false})", APIError(201, std::nullopt, wrong(201)));
        bad("403 with code", 403, R"({"code":"limit"})", APIError(403, u"limit"_s, wrong(403)));
        bad("403 that calls itself success", 403, R"({"success":true})", APIError(403, std::nullopt, wrong(403)));
        bad("401 plain text", 401, "nope", APIError(401, std::nullopt, ended));
        bad("401 with message", 401, R"({"message":"Bye."})", APIError(401, std::nullopt, u"Bye."_s));
        bad("message of another type", 500, R"({"message":7,"code":[]})", APIError(500, std::nullopt, wrong(500)));
        bad("redirect", 302, "", APIError(302, std::nullopt, wrong(302)));
        bad("199", 199, "", APIError(199, std::nullopt, wrong(199)));
        bad("not HTTP", 0, "{}", APIError::offline());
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
        const auto lawless = std::make_shared<LawlessTransport>();
        QCOMPARE(settle(send(clientOf(lawless), "GET", u"/x"_s, {}, std::nullopt)).error, offline);
    }

    void findsTheMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("said") << R"({"success":true,"message":"Done."})"_ba << std::optional(u"Done."_s);
        QTest::newRow("unsaid") << R"({"success":true})"_ba << std::optional<QString>();
        QTest::newRow("another type") << R"({"message":{}})"_ba << std::optional<QString>();
        QTest::newRow("no object") << R"("Done.")"_ba << std::optional<QString>();
        QTest::newRow("empty") << ""_ba << std::optional<QString>();
    }

    void findsTheMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, expected);
        const auto transport = std::make_shared<ScriptedTransport>();
        transport->planNext(ScriptedAnswer::raw(200, body));
        const auto settled = settle(sendForMessage(clientOf(transport), "DELETE", u"/x"_s, std::nullopt));
        QVERIFY(settled.value.has_value());
        QCOMPARE(*settled.value, expected);
    }

    void resumesWhenTheTransportDies()
    {
        auto transport = std::make_shared<ScriptedTransport>();
        transport->planNext(ScriptedAnswer::data("1").heldBack());
        HTTPRequest request;
        request.url = QUrl(u"https://h.test/"_s);
        QCoro::Task<HTTPResponse> task = transport->perform(request);
        transport.reset();
        QCOMPARE(settle(std::move(task)).error, APIError::offline());
    }
};

QTEST_GUILESS_MAIN(TestAPIClient)
#include "test_api_client.moc"
