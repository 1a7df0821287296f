/*
 * Carries out the players editor's commands on the three person lists of the campaign state. Each
 * command reaches its list through with_class, which maps the kind to the game masters, the Allied
 * players or, for any other value, the Axis players, and runs a generic lambda on that list. Typed
 * text passes the entry_text check before it enters a list. Refusals are shown in a box and
 * answered with false rather than raised.
 */
#include "core/players_editor.h"

#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/players.h"
#include "core/ui.h"

namespace players_editor {
namespace {

// Calls f with the collection of the class.
template <typename F>
auto with_class(int kind, F f) {
    auto &s = state();
    // The three lists have different types, so every lambda must return one type on all three
    // branches for auto to deduce it.
    if (kind == GameMasters) return f(s.colGameMasters);
    if (kind == AlliedPlayers) return f(s.colRussianPlayers);
    return f(s.colGermanPlayers);
}

void refuse(const QString &text) { ui::msgbox(text, ui::OkOnly, ui::Exclamation, ui::kProgramTitle); }

// The one check of typed text, in a box titled as the editor's others.
bool storable(const QString &text, const QString &what) {
    return entry_text::check(text, what, entry_text::Field::Plain, ui::kProgramTitle);
}

}  // namespace

std::vector<Row> rows(int kind) {
    if (kind == NoKind) return {};
    return with_class(kind, [](auto &col) {
        std::vector<Row> out;
        for (const auto &p : col) out.push_back({p->name, p->name + ", " + p->email});
        return out;
    });
}

Person lookup(int kind, const QString &key) {
    return with_class(kind, [&](auto &col) {
        const auto &p = col.item(key);
        return Person{p->name, p->email};
    });
}

bool add(int kind, const QString &name, const QString &email) {
    if (name.isEmpty()) {
        refuse("Please enter GM/player's name!");
        return false;
    }
    if (kind == NoKind) {
        refuse("Please select GM or one of the player classes!");
        return false;
    }
    // The short-circuit shows at most one box: the name's refusal stops the address check.
    if (!storable(name, "The name") || !storable(email, "The email address")) return false;
    return with_class(kind, [&](auto &col) {
        if (col.contains(name)) {
            refuse("A GM/player with that name allready exist. Please use update.");
            return false;
        }
        using Record = typename std::remove_reference_t<decltype(col)>::Ptr::element_type;
        auto p = std::make_shared<Record>();
        p->email = email;
        p->name = name;
        col.add(p, name);
        return true;
    });
}

void remove(int kind, const QString &key) {
    with_class(kind, [&](auto &col) {
        col.remove(key);
        // A dummy value, only so with_class has a return type to deduce.
        return 0;
    });
}

bool update(int kind, const QString &name, const QString &email) {
    return with_class(kind, [&](auto &col) {
        // The name is the key, so a changed name finds no entry and is refused; only the address
        // can change here.
        auto p = col.find(name);
        if (!p) {
            ui::msgbox("You can only update the email address.\nPlease use Delete and Add new to change a name.",
                       ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
            return false;
        }
        if (!storable(email, "The email address")) return false;
        p->email = email;
        return true;
    });
}

bool save() {
    // Checked first so the user sees a box naming the entry instead of the FileError that
    // save_user_data would raise.
    const QString why = refdata::unsaved_entry();
    if (!why.isEmpty()) {
        refuse(why);
        return false;
    }
    refdata::save_user_data();
    return true;
}

}  // namespace players_editor
