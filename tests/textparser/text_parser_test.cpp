#include "support/data_text.h"
#include "support/model_answer.h"
#include "support/program_run.h"
#include "support/test_suite.h"
#include "support/text_table.h"
#include "support/wait_for.h"
#include "textparser/text_parser.h"

#include <QTest>

using namespace ledra;
using namespace std::chrono_literals;
using test::HttpResponse;
using test::modelServer;
using test::ScriptedServer;

namespace {

const char* const notAvailable = "The on-device model isn’t available right now.";
const char* const notReady =
    "The on-device model is still downloading or preparing. Try again in a little while.";

const QString letter = QStringLiteral("Grüße an \"Ada\"\n2 h");

/// What became of an extraction.
struct Outcome
{
    std::vector<PartialInvoice> partials;
    TextParser::Extraction extraction = std::unexpected(QStringLiteral("never ended"));

    QString text() const { return extraction ? extraction->note.value_or(QString()) : extraction.error(); }
};

TextParserSetting settingFor(const ScriptedServer& server, std::chrono::milliseconds limit = 60s)
{
    return {server.address(QStringLiteral("/v1/")), {}, limit};
}

Outcome outcomeOf(const TextParserSetting& setting, const QString& text = letter)
{
    RandomIdSource ids;
    TextParser parser(setting, ids);
    Outcome outcome;
    test::Waiting waiting;
    QObject::connect(&parser, &TextParser::arrived, &parser,
                     [&](const PartialInvoice& partial) { outcome.partials.push_back(partial); });
    QObject::connect(&parser, &TextParser::finished, &parser, [&](const TextParser::Extraction& extraction) {
        outcome.extraction = extraction;
        waiting.done();
    });
    parser.extract(text);
    if (!waiting.wait(20'000))
        outcome.extraction = std::unexpected(QStringLiteral("hung"));
    return outcome;
}

QString availabilityOf(const TextParserSetting& setting)
{
    RandomIdSource ids;
    TextParser parser(setting, ids);
    QString text = QStringLiteral("hung");
    test::Waiting waiting;
    parser.availability([&](const TextParserAvailability& availability) {
        text = availability.unavailable.value_or(QStringLiteral("available"));
        waiting.done();
    });
    return waiting.wait(20'000) ? text : QStringLiteral("hung");
}

const QString answer =
    QStringLiteral(
        "{'recipient':{'name':'Ada König','city':null},'items':[{'description':'Talk \\u2013 \\'A\\'',"
        "'unit':'hour'},{'description':'Trip','unitPrice':12.5}],'note':'Danke'}")
        .replace(u'\'', u'"');

} // namespace

class TextParserTest : public test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void request()
    {
        ScriptedServer server(modelServer(test::streamed(test::eventsOf(answer))));
        QCOMPARE(outcomeOf(settingFor(server)).text(), QStringLiteral("Danke"));
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(server.requests[0].method + ' ' + server.requests[0].path, QByteArray("GET /v1/models"));
        QCOMPARE(server.requests[1].method + ' ' + server.requests[1].path,
                 QByteArray("POST /v1/chat/completions"));
        QVERIFY(server.requests[1].head.contains("Content-Type: application/json"));
        QCOMPARE(
            test::pretty(server.requests[1].body),
            QString::fromUtf8(test::contentOf(QStringLiteral(LEDRA_TEST_FILES "/textparser/request.json"))));

        TextParserSetting setting = settingFor(server);
        setting.model = QStringLiteral("other");
        (void)outcomeOf(setting);
        QVERIFY(server.requests.back().body.startsWith(R"({"model":"other",)"));
    }

    void streamingShowsMoreAndMore()
    {
        for (const qsizetype bytesEach : {7, 64, 1'000'000}) {
            ScriptedServer server(modelServer(test::streamed(test::eventsOf(answer, 1), bytesEach)));
            const Outcome outcome = outcomeOf(settingFor(server));
            QVERIFY2(outcome.extraction, qPrintable(outcome.text()));
            QCOMPARE(outcome.extraction->recipient->name, QStringLiteral("Ada König"));
            QCOMPARE(outcome.extraction->items->at(0).description, QStringLiteral("Talk – \"A\""));
            QCOMPARE(outcome.extraction->items->at(1).unitPrice, 12.5);
            if (bytesEach > 64)
                continue;
            QStringList names;
            for (const PartialInvoice& partial : outcome.partials) {
                names +=
                    partial.fields.recipient ? partial.fields.recipient->name.value_or(QString()) : QString();
                QCOMPARE(partial.id, outcome.partials.front().id);
                QCOMPARE(partial.itemIds.size(), partial.fields.items ? partial.fields.items->size() : 0);
                QVERIFY(partial.itemIds.empty() ||
                        partial.itemIds.front() == outcome.partials.back().itemIds.front());
            }
            QVERIFY(names.contains(QStringLiteral("Ada K")) && names.back() == QStringLiteral("Ada König"));
        }
    }

    void failures_data()
    {
        using Ending = HttpResponse::Ending;
        QTest::addColumn<HttpResponse>("list");
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* title, const HttpResponse& response, const char* problem,
                            const HttpResponse& list = test::models()) {
            QTest::newRow(title) << list << response << QString::fromUtf8(problem);
        };
        const auto stream = [](const QByteArray& text, Ending ending = Ending::whole) {
            return HttpResponse{.pieces = {text}, .type = "text/event-stream", .ending = ending};
        };
        const QByteArray error = R"({"error":{"message":"the context\nis too small"}})";
        row("no such page", {}, notAvailable, {.status = 404});
        row("list is no JSON", {}, notAvailable, {.pieces = {"<html>"}});
        row("list without end", {}, notAvailable,
            {.pieces = {QByteArray(2'000'000, ' ')}, .ending = Ending::never});
        row("no model", {}, notReady, test::models(""));
        row("model loads", {}, notReady, {.status = 503, .pieces = {error}});
        row("model loads now", {.status = 503}, notReady);
        row("server error", {.status = 500, .pieces = {error}},
            "the model server answered with status 500: the context is too small");
        row("error in the stream", stream("data: " + error + "\n\n"),
            "the model server reports an error: the context is too small");
        row("redirect", {.status = 307, .moreHead = "Location: /v1/models\r\n"},
            "the model server answered with status 307: no reason given");
        row("redirected list", {}, notAvailable, {.status = 302, .moreHead = "Location: /v1/models\r\n"});
        row("no stream", {.pieces = {"{}"}}, "the model server did not answer with a stream of events");
        row("cut off", stream(test::eventsOf(answer).left(900)), "the model’s answer was cut off");
        row("broken off", stream(test::eventsOf(answer).left(900), Ending::cut),
            "the model’s answer was cut off");
        row("ran out of room",
            stream("data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"length\"}]}\n\n"),
            "the model’s answer was cut off because it got too long");
        row("event is no JSON", stream("data: {]\n\n"),
            "the model server sent something that is not valid JSON");
        row("no end of blanks", test::streamed(test::eventsOf(QString(1'100'000, u' '), 10'000), 1'000'000),
            "the model’s answer is longer than 1 MiB");
        row("line without end", test::streamed(QByteArray(9'000'000, 'x'), 1'000'000),
            "the model’s answer is longer than 1 MiB");
        row("unknown unit", test::streamed(test::eventsOf(QStringLiteral(R"({"items":[{"unit":"box"}]})"))),
            "the model’s answer cannot be used: items.0.unit: Unexpected rawValue \"box\" for ExtractedUnit");
    }

    void failures()
    {
        QFETCH(HttpResponse, list);
        QFETCH(HttpResponse, response);
        ScriptedServer server(modelServer(response, list));
        const Outcome outcome = outcomeOf(settingFor(server));
        QVERIFY(!outcome.extraction);
        QTEST(outcome.text(), "problem");
        QVERIFY(server.requests.size() <= 2); // nothing is followed, nothing is asked twice
    }

    void availability()
    {
        const auto of = [](const HttpResponse& list) {
            const ScriptedServer server(modelServer({}, list));
            return availabilityOf(settingFor(server));
        };
        QCOMPARE(of(test::models()), QStringLiteral("available"));
        QCOMPARE(of(test::models("")), QString::fromUtf8(notReady));
        TextParserSetting setting;
        {
            const ScriptedServer server(modelServer({}));
            setting = settingFor(server);
            setting.model = QStringLiteral("missing");
            QCOMPARE(availabilityOf(setting), QString::fromUtf8(notReady));
        }
        QCOMPARE(availabilityOf(setting), QString::fromUtf8(notAvailable)); // nobody listens any more
        QCOMPARE(outcomeOf(setting).text(), QString::fromUtf8(notAvailable));
    }

    /// The limit counts from the last event; a comment that keeps the connection open is none.
    void silenceEndsTheWaiting()
    {
        const QByteArray events = test::eventsOf(answer);
        HttpResponse slow = test::streamed(events, events.size() / 900);
        ScriptedServer steady(modelServer(slow));
        QCOMPARE(outcomeOf(settingFor(steady, 500ms)).text(), QStringLiteral("Danke"));

        slow.pieces = QList<QByteArray>(2'000, ": still here\n\n");
        slow.ending = HttpResponse::Ending::never;
        ScriptedServer silent(modelServer(slow));
        QCOMPARE(outcomeOf(settingFor(silent, 500ms)).text(), QString::fromUtf8(notAvailable));
        QTRY_COMPARE(silent.hangUps, 1);
        ScriptedServer mute(modelServer({}, {.ending = HttpResponse::Ending::never}));
        QCOMPARE(availabilityOf(settingFor(mute, 100ms)), QString::fromUtf8(notAvailable));
    }

    void cancelIsTheEndOfIt()
    {
        HttpResponse endless = test::streamed(test::eventsOf(answer).left(1'500), 100);
        endless.ending = HttpResponse::Ending::never;
        ScriptedServer server(modelServer(endless));
        RandomIdSource ids;
        TextParser parser(settingFor(server), ids);
        test::Waiting waiting;
        int heard = 0;
        connect(&parser, &TextParser::arrived, &parser, [&] {
            ++heard;
            parser.cancel();
            waiting.done();
        });
        connect(&parser, &TextParser::finished, &parser, [&] { heard += 100; });
        parser.extract(letter);
        QVERIFY(waiting.wait());
        QTRY_COMPARE(server.hangUps, 1);
        QCOMPARE(heard, 1);

        TextParser elsewhere({.endpoint = QStringLiteral("http://example.com")}, ids);
        connect(&elsewhere, &TextParser::finished, &elsewhere, [&] { heard += 100; });
        elsewhere.extract(letter);
        elsewhere.cancel();
        test::Waiting turn;
        QTimer::singleShot(0, &elsewhere, [&] { turn.done(); });
        QVERIFY(turn.wait());
        QCOMPARE(heard, 1);
    }

    void onlyThisComputer_data()
    {
        test::textTable({"address", "endpoint"},
                        {
                            {defaultEndpoint, defaultEndpoint},
                            {"http://localhost:8080/v1///", "http://127.0.0.1:8080/v1"},
                            {"http://127.8.9.10", "http://127.8.9.10"},
                            {"http://[::1]:1234/v1", "http://[::1]:1234/v1"},
                            {"http://127.0.0.1.example.com/v1", nullptr},
                            {"http://localhost.example.com/v1", nullptr},
                            {"http://localhost@example.com/v1", nullptr},
                            {"http://user:pass@127.0.0.1/v1", nullptr},
                            {"http://0.0.0.0/v1", nullptr},
                            {"http://128.0.0.1/v1", nullptr},
                            {"http://192.168.0.2:11434/v1", nullptr},
                            {"http://[::ffff:10.0.0.1]/v1", nullptr},
                            {"http://[fe80::1]/v1", nullptr},
                            {"https://127.0.0.1/v1", nullptr},
                            {"http://127.0.0.1/v1?a=b", nullptr},
                            {"file:///etc/passwd", nullptr},
                            {"127.0.0.1:11434", nullptr},
                            {"", nullptr},
                        });
    }

    void onlyThisComputer()
    {
        const auto endpoint = localEndpoint(test::cell("address"));
        QCOMPARE(endpoint ? endpoint->toString() : QString(), test::cell("endpoint"));
        if (endpoint)
            return;
        const QString problem = test::cell("address") + u' ' + endpoint.error();
        QCOMPARE(outcomeOf({.endpoint = test::cell("address")}).text(), problem);
        QCOMPARE(availabilityOf({.endpoint = test::cell("address")}), QString::fromUtf8(notAvailable));
    }

    void tooLongText()
    {
        ScriptedServer server(modelServer({}));
        QVERIFY(
            outcomeOf(settingFor(server), QString(200'000, u'x')).text().contains(QStringLiteral("100000")));
        QVERIFY(server.requests.isEmpty());
    }
};

const ledra::test::RegisterSuite<TextParserTest> registration("text_parser_test");

#include "text_parser_test.moc"
