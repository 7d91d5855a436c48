// The log memos: bounded by lines and by bytes, long lines cut, and the feed
// that appends a flood of lines in batches of what a person reads.

#include "common/log_memo.h"
#include "tests/support/event_loop.h"
#include "tests/support/qt_print.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace vistrel::test {

using namespace common;

namespace {

qsizetype textBytes(const QPlainTextEdit& memo) {
    return qsizetype(memo.document()->characterCount()) * 2;
}

QStringList memoLines(const QPlainTextEdit& memo) {
    return memo.toPlainText().split(u'\n');
}

} // namespace

// 64 KiB lines, one by one and in batches: the memo's text stays within its
// bytes, the newest lines stay, each cut to what a person reads.
TEST(LogMemo, LongLinesKeepTheMemoWithinItsBytes) {
    for (const bool batched : {false, true}) {
        QPlainTextEdit memo;
        makeLogMemo(&memo);
        const QString big(64 * 1024, u'x');
        for (int i = 0; i < 300; ++i) {
            const QString line = QString::number(i) + u'\t' + big;
            if (batched)
                appendLogLines(&memo, {line, line});
            else
                appendLogLine(&memo, line);
            ASSERT_LE(textBytes(memo), LogMemoBytes) << i;
        }
        const QStringList lines = memoLines(memo);
        EXPECT_TRUE(lines.last().startsWith("299\txxx")) << batched;
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" … %1 characters not shown").arg(64 * 1024 + 4 - 1000)));
        EXPECT_EQ(lines.last().indexOf(u' '), LogMemoLineChars);
    }
}

// Short lines: the line bound holds as before, and a full memo of them
// fits its bytes (nothing is dropped for the bytes).
TEST(LogMemo, ShortLinesKeepTheLastTenThousand) {
    QPlainTextEdit memo;
    makeLogMemo(&memo);
    for (int i = 0; i < 10050; ++i)
        appendLogLine(&memo, QStringLiteral("Time\t1\tLaneTime\t%1\t\t3").arg(i));
    EXPECT_EQ(memo.blockCount(), LogMemoLines);
    EXPECT_EQ(memoLines(memo).first(), "Time\t1\tLaneTime\t50\t\t3");
    EXPECT_EQ(memoLines(memo).last(), "Time\t1\tLaneTime\t10049\t\t3");
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_FALSE(memo.document()->isUndoRedoEnabled());
}

TEST(LogMemo, ALineIsCutBehindItsCharactersNeverInsideACharacter) {
    struct Row {
        QString line;
        QString shown;
    };
    const QString thousand(1000, u'a');
    const QString pair = QString::fromUtf16(u"\U0001F3CA"); // one character, two halves
    const Row rows[] = {
        {thousand, thousand},
        {thousand + "b", thousand + " … 1 characters not shown"},
        {QString(999, u'a') + pair, QString(999, u'a') + " … 2 characters not shown"},
        {QString(998, u'a') + pair + "c", QString(998, u'a') + pair + " … 1 characters not shown"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(logMemoLine(row.line), row.shown) << row.line.size();
}

// A long record through each way into a log: the marker counts the
// characters of the record not shown, also where the feed keeps a line
// (already cut) until its turn.
TEST(LogMemo, TheMarkerCountsTheRecordsCharactersNotShown) {
    struct Row {
        qsizetype length;
        qsizetype notShown;
    };
    // What follows the characters shown, of each line: the marker.
    const auto tails = [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            out << line.mid(LogMemoLineChars);
        return out;
    };
    for (const Row row : {Row{1000, 0}, {1001, 1}, {1100, 100}, {5022, 4022}}) {
        SCOPED_TRACE(row.length);
        const QString record = QStringLiteral("Competitor\t5\tLastName\t").leftJustified(row.length, u'x');
        const QString marker =
            row.notShown == 0 ? QString() : QStringLiteral(" … %1 characters not shown").arg(row.notShown);
        QPlainTextEdit direct, batched, fed;
        for (QPlainTextEdit* memo : {&direct, &batched, &fed})
            makeLogMemo(memo);
        appendLogLine(&direct, record);
        appendLogLines(&batched, {record, record});
        LogMemoFeed feed(&fed);
        feed.add(record);
        feed.add(record);
        feed.flush();
        EXPECT_EQ(logMemoLine(record), record.left(LogMemoLineChars) + marker);
        EXPECT_EQ(tails(memoLines(direct)), QStringList{marker});
        EXPECT_EQ(tails(memoLines(batched)), QStringList({marker, marker}));
        EXPECT_EQ(tails(memoLines(fed)), QStringList({marker, marker}));
        EXPECT_EQ(memoLines(fed).value(0).left(LogMemoLineChars), record.left(LogMemoLineChars));
    }
}

// A flood of lines: the feed appends the latest of them together at the
// next turn, behind one line that counts the others.
TEST(LogMemoFeed, AppendsTheLatestLinesOfAFloodTogether) {
    QPlainTextEdit memo;
    makeLogMemo(&memo);
    LogMemoFeed feed(&memo);
    feed.add("first");
    EXPECT_TRUE(memo.toPlainText().isEmpty()); // not in the same turn
    ASSERT_TRUE(pumpUntil([&] { return !memo.toPlainText().isEmpty(); }, vistrel::test::HangMs));
    EXPECT_EQ(memoLines(memo), QStringList{"first"});

    for (int i = 0; i < 3000; ++i)
        feed.add(QStringLiteral("Heat\tHeatName\t%1").arg(i));
    ASSERT_TRUE(pumpUntil([&] { return memo.blockCount() > 1; }, vistrel::test::HangMs));
    const QStringList lines = memoLines(memo);
    ASSERT_EQ(lines.size(), 2 + LogMemoFeed::LogFeedLines);
    EXPECT_EQ(lines[1], QStringLiteral("… %1 lines not shown").arg(3000 - LogMemoFeed::LogFeedLines));
    EXPECT_EQ(lines[2], QStringLiteral("Heat\tHeatName\t%1").arg(3000 - LogMemoFeed::LogFeedLines));
    EXPECT_EQ(lines.last(), "Heat\tHeatName\t2999");

    // A flush at once appends what waits, without a marker when nothing was
    // dropped.
    feed.add("last");
    feed.flush();
    EXPECT_EQ(memoLines(memo).last(), "last");
    EXPECT_EQ(memoLines(memo).size(), lines.size() + 1);
}

// The same line many times in a row (a datagram's empty records) costs no
// more than the lines kept: the latest of them, the rest counted.
TEST(LogMemoFeed, ARunOfOneLineKeepsItsLatestAndCountsTheRest) {
    QPlainTextEdit memo;
    makeLogMemo(&memo);
    LogMemoFeed feed(&memo);
    feed.add("x", 3);
    feed.add("", 5000);
    feed.add("y");
    feed.add("never", 0);
    feed.flush();
    const QStringList lines = memoLines(memo);
    ASSERT_EQ(lines.size(), 1 + LogMemoFeed::LogFeedLines);
    EXPECT_EQ(lines[0], QStringLiteral("… %1 lines not shown").arg(5004 - LogMemoFeed::LogFeedLines));
    EXPECT_EQ(lines.mid(1, LogMemoFeed::LogFeedLines - 1).count(QString()), LogMemoFeed::LogFeedLines - 1);
    EXPECT_EQ(lines.last(), "y");

    feed.add("a", 2);
    feed.flush();
    EXPECT_EQ(memoLines(memo).mid(lines.size()), (QStringList{"a", "a"}));
}

// A feed whose memo is gone drops what waits, at a flush and at its timer;
// a memo and feed made afterwards show their lines as before.
TEST(LogMemoFeed, OutlivesItsMemo) {
    auto memo = std::make_unique<QPlainTextEdit>();
    LogMemoFeed feed(memo.get());
    feed.add("line");
    memo.reset();
    feed.flush();
    feed.add("again");
    pumpFor(100);

    QPlainTextEdit fresh;
    makeLogMemo(&fresh);
    LogMemoFeed freshFeed(&fresh);
    freshFeed.add("line");
    ASSERT_TRUE(pumpUntil([&] { return !fresh.toPlainText().isEmpty(); }, vistrel::test::HangMs));
    EXPECT_EQ(memoLines(fresh), QStringList{"line"});
}

} // namespace vistrel::test
