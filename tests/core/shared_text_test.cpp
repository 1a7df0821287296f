#include <gtest/gtest.h>

#include "base/seq_text.h"
#include "core/records.h"

// A waypoint's dates share their texts between copies, yet a field given a
// new text changes no other field; null and empty texts stay apart.
TEST(SharedText, CopiesShareButEveryFieldKeepsItsOwnValue) {
    oWaypoint a;
    EXPECT_TRUE(a.start_day.isNull());
    a.start_day = "25";
    a.end_day = QString(QLatin1String(""));
    EXPECT_FALSE(a.end_day.isNull());
    EXPECT_TRUE(a.end_day.isEmpty());
    oWaypoint b = a;
    EXPECT_EQ(&a.start_day.text(), &b.start_day.text());
    b.start_day = "26";
    b.end_day = b.start_day;
    a.start_month = QStringLiteral("November");
    b.start_month = a.start_month;
    a.start_month = a.start_month;  // given itself
    a.start_month = "December";
    EXPECT_EQ(a.start_day, "25");
    EXPECT_TRUE(a.end_day.isEmpty());
    EXPECT_EQ(b.start_day, QString("26"));
    EXPECT_EQ(b.end_day, b.start_day);
    EXPECT_EQ(b.start_month, "November");
    EXPECT_EQ(a.start_month + ", " + b.start_month, "December, November");
    EXPECT_EQ(QString("%1/%2").arg(a.start_day, b.end_day), "25/26");
    oWaypoint c = std::move(b);
    EXPECT_EQ(c.start_month, "November");
}

// The reader hands a date that recurs as one text, empty fields as empty
// texts, and each date as it was written.
TEST(SharedText, TheReaderSharesRecurringTexts) {
    seqtext::Reader r(QByteArray("\"1942\",\"\",\"1942\",\"19\xE4\x34\"\n"));
    const SharedText a = r.text_shared(), empty = r.text_shared(), b = r.text_shared(), d = r.text_shared();
    r.end_record();
    EXPECT_EQ(&a.text(), &b.text());
    EXPECT_EQ(a, "1942");
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(d.text(), QString::fromUtf8("19\u00E44"));
}
