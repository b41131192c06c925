#include "api/service_call.h"
#include "support/scripted_transport.h"
#include "support/settled.h"

#include <QTest>

#include <limits>

using namespace pingwell;
using namespace Qt::StringLiterals;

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

    void makesURLs()
    {
        const auto made = [](const char *base, const QueryItems &items = {}) {
            const APIClient client(QUrl(QString::fromLatin1(base)), std::nullopt, nullptr);
            return client.makeURL(u"/a%2Fb/c"_s, items).toEncoded();
        };
        QCOMPARE(made("https://h.test"), "https://h.test/a%2Fb/c"_ba);
        QCOMPARE(made("https://h.test/"), "https://h.test/a%2Fb/c"_ba);
        QCOMPARE(made("https://h.test/x%2Fy%25/"), "https://h.test/x%2Fy%25/a%2Fb/c"_ba);
        const QueryItems items{{u"redirect_uri"_s, u"pingwell://auth/callback"_s}, {u"a b"_s, u"1+1=2&\u00fc%"_s}};
        QCOMPARE(made("https://h.test", items), "https://h.test/a%2Fb/c?redirect_uri=pingwell%3A%2F%2Fauth%2Fcallback"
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

    void tellsFailureFromSuccess()
    {
        const auto settled = [](int status, const QByteArray &body) {
            const auto transport = std::make_shared<ScriptedTransport>();
            transport->planNext(ScriptedAnswer::raw(status, body));
            const auto client = std::make_shared<const APIClient>(QUrl(u"https://h.test"_s), std::nullopt, transport);
            return settle(requestMessage(client, {"GET", u"/x"_s}));
        };
        const auto succeeds = [&](int status, const QByteArray &body, const std::optional<QString> &message = {}) {
            QVERIFY2(settled(status, body).value() == std::make_optional(message), body.constData());
        };
        const auto fails = [&](int status, const QByteArray &body, const APIError &error) {
            const std::optional<APIError> found = settled(status, body).error();
            QVERIFY2(found == error, body.constData());
        };
        const auto wrong = [](int status) { return u"Something went wrong (HTTP %1). Try again."_s.arg(status); };
        const QString ended = u"Your session has ended. Sign in again."_s;

        succeeds(200, "");
        succeeds(299, "<html>");
        succeeds(200, R"([{"success":false}])");
        succeeds(200, R"({"success":"false","message":{}})");
        succeeds(200, R"({"success":null,"message":"Done."})", u"Done."_s);
        fails(200, R"({"success":false,"code":"c","message":"m"})", APIError(400, u"c"_s, u"m"_s));
        fails(200, R"({"success":false})", APIError(400, std::nullopt, wrong(200)));
        fails(201, R"({"success":false})", APIError(201, std::nullopt, wrong(201)));
        fails(403, R"({"success":true,"code":"limit"})", APIError(403, u"limit"_s, wrong(403)));
        fails(401, "nope", APIError(401, std::nullopt, ended));
        fails(401, R"({"message":"Bye."})", APIError(401, std::nullopt, u"Bye."_s));
        // A sentence that nobody can read is none.
        succeeds(200, R"({"message":""})");
        succeeds(200, R"({"message":"\ud83d\ude00"})", u"\U0001F600"_s);
        fails(403, R"({"message":" \n\t"})", APIError(403, std::nullopt, wrong(403)));
        fails(401, "{\"message\":\"\u200b\u2060\"}", APIError(401, std::nullopt, ended));
        fails(500, R"({"message":7,"code":[]})", APIError(500, std::nullopt, wrong(500)));
        fails(302, "", APIError(302, std::nullopt, wrong(302)));
        fails(199, "", APIError(199, std::nullopt, wrong(199)));
        fails(0, "{}", APIError::offline());
    }
};

QTEST_GUILESS_MAIN(TestAPIClient)
#include "test_api_client.moc"
