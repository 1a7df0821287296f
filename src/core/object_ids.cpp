/*
 * Formats GUIDs as braced, upper-case hex in groups of 8-4-4-4-12 digits, with empty text for the
 * null GUID; new_guid formats a freshly created one.
 */
#include "core/object_ids.h"

namespace object_ids {

QString format_guid(const QUuid &id) {
    if (id.isNull()) return {};
    auto hex = [](quint64 v, int width) { return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')).toUpper(); };
    QString s = "{" + hex(id.data1, 8) + "-" + hex(id.data2, 4) + "-" + hex(id.data3, 4) + "-";
    // The first two bytes of data4 form the fourth group and the last six form the fifth.
    for (int i = 0; i < 2; ++i) s += hex(id.data4[i], 2);
    s += "-";
    for (int i = 2; i < 8; ++i) s += hex(id.data4[i], 2);
    return s + "}";
}

QString new_guid() { return format_guid(QUuid::createUuid()); }

}  // namespace object_ids
