/*
 * The stamp is one counter starting at 1, and renew adds one.
 */
#include "core/view_stamp.h"

namespace view_stamp {
namespace {
uint64_t g_stamp = 1;
}

uint64_t now() { return g_stamp; }
void renew() { ++g_stamp; }

}  // namespace view_stamp
