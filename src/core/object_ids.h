#pragma once
// Object IDs: a GUID as 38 upper-case characters with braces and dashes,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <QString>
#include <QUuid>

namespace object_ids {
QString new_guid();
// The textual form of one GUID; the empty text for a null GUID (failure).
QString format_guid(const QUuid &id);
}  // namespace object_ids
