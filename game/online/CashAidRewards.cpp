/*
 * Turns a watched advert into a pending receipt in the save profile and then pays that receipt
 * into a life. Credit grows or starts the receipt and goes on to payment once it is written; Claim
 * only reads it and pays what is there. Both end in PayInto for a scene life and in ClaimStored
 * without one. The receipt's id links the two sides: a life whose cashAidReceipt equals the
 * pending id has already been paid. A change callback returns false when it leaves the profile as
 * it is, and its done callback then picks the toast.
 */
#include "game/online/CashAidRewards.h"

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/base/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

namespace {

using Outcome = LifeSaveWriter::ProfileOutcome;
using SessionRef = engine::Ref<LifeGameSession>;

constexpr const char* kLog = "[Bantuan Tunai] ";
constexpr const char* kKeptForLater = "Bantuan tersimpan untuk permainan berikutnya.";
constexpr const char* kNotCredited = "Bantuan tersimpan, saldo belum diperbarui.";
constexpr std::int32_t kMaxCash = std::numeric_limits<std::int32_t>::max();

std::string Paid(std::int32_t amount) {
    return "Bantuan " + LifeGameSession::Rupiah(amount) + " masuk ke saldo!";
}

void Warn(const std::string& why) {
    engine::Log::Warning(kLog + why);
}

void Change(const std::string& directory, LifeSaveWriter::ProfileChange change,
            LifeSaveWriter::ProfileDone done) {
    LifeSaveWriter::Shared().QueueProfileChange(directory, engine::SharedFileSystem(),
                                                std::move(change), std::move(done));
}

// Must run before CreditIncome, which puts the money into the life. The sum is made in 64 bits so
// that it cannot wrap: 2,147,450,000 in the wallet and a credit of 50,000 make 2,147,500,000,
// above the 32-bit limit of 2,147,483,647, and throw.
void CheckFits(const RentalGameState& life, std::int32_t amount) {
    if (static_cast<std::int64_t>(life.money) + life.IncomeCredit(amount) > kMaxCash)
        throw std::overflow_error("Saldo melewati batas.");
}

// Clears the receipt once the life holds it. A failure only leaves it for the next claim, which
// clears it unpaid.
void ClearReceipt(const std::string& directory, const std::string& id) {
    Change(
        directory,
        [id](LifeSaveProfile& profile) {
            // Another credit may have started a new receipt since this change was queued.
            // Comparing ids leaves that unpaid one alone.
            const std::optional<CashAidReceipt> pending = profile.Pending();
            if (!pending || pending->id != id)
                return false;
            profile.SetPending(std::nullopt);
            profile.progressRevision = LifeSaveStore::NextRevision(profile.progressRevision);
            return true;
        },
        [](const Outcome& outcome) {
            if (!outcome.ok)
                Warn(outcome.error);
        });
}

// Without a scene life the stored one is paid, all in one write of the profile: the life with the
// receipt's mark and the receipt cleared.
void ClaimStored(const std::string& directory, CashAidRewards::Done done) {
    // Carries what the change found over to the done callback, which runs later and could not tell
    // from the outcome alone why nothing was paid. `living` stays false for a missing or dead
    // life, and the receipt is then kept.
    struct Result {
        std::optional<CashAidReceipt> receipt;
        bool living = false;
    };
    auto result = std::make_shared<Result>();
    Change(
        directory,
        [result](LifeSaveProfile& profile) {
            result->receipt = profile.Pending();
            if (!result->receipt || !profile.HasLife())
                return false;
            // Works on a parsed copy. If CheckFits throws, neither the embedded life nor the
            // receipt in the profile has been touched.
            RentalGameState life = LifeSaveStore::Parse(profile.life);
            if (life.vitals.IsDead())
                return false;
            result->living = true;
            // A life that already bears this id got the money earlier and only the clearing was
            // left to do. The credit is skipped, but the receipt still goes and the toast still
            // names its amount.
            if (life.cashAidReceipt != result->receipt->id) {
                CheckFits(life, result->receipt->amount);
                life.CreditIncome(result->receipt->amount, false, true);
                life.cashAidReceipt = result->receipt->id;
                LifeSaveStore::EmbedLife(profile, life, false);
            }
            profile.SetPending(std::nullopt);
            profile.progressRevision = LifeSaveStore::NextRevision(profile.progressRevision);
            return true;
        },
        [result, done = std::move(done)](const Outcome& outcome) {
            // The failure is looked at first: the change may have filled `result` although the
            // write did not succeed.
            if (!outcome.ok) {
                Warn(outcome.error);
                done(false, kNotCredited);
            } else if (!result->receipt) {
                done(true, "");
            } else if (!result->living) {
                done(true, kKeptForLater);
            } else {
                done(true, Paid(result->receipt->amount));
            }
        });
}

// Pays a stored receipt into the scene's life. The wallet moves at once, so every autosave from
// now on carries it; when the life's own write fails, what was added is taken off again.
void PayInto(const std::string& directory, SessionRef ref, const CashAidReceipt& receipt,
             CashAidRewards::Done done) {
    LifeGameSession* session = ref.get();
    // The session can be gone by the time the receipt has been stored or read, as this runs from a
    // done callback. The stored life is paid instead.
    if (session == nullptr) {
        ClaimStored(directory, std::move(done));
        return;
    }
    RentalGameState& life = session->State();
    if (life.vitals.IsDead()) {
        done(true, kKeptForLater);
        return;
    }
    // Paid before, with the receipt left behind, for example because clearing it failed. Crediting
    // again would pay twice.
    if (life.cashAidReceipt == receipt.id) {
        ClearReceipt(directory, receipt.id);
        done(true, Paid(receipt.amount));
        return;
    }
    // This check runs outside a profile change, so the exception is caught here and told as a
    // failed payment. Wallet and receipt are still untouched.
    try {
        CheckFits(life, receipt.amount);
    } catch (const std::exception& e) {
        Warn(e.what());
        done(false, kNotCredited);
        return;
    }
    // The wallet is read on both sides of the credit because the undo below needs the exact
    // difference the credit made in each of its fields, not just the receipt's amount.
    const RentalGameState::WalletValue before = life.Wallet();
    const std::string previous = life.cashAidReceipt;
    life.CreditIncome(receipt.amount, false, true);
    life.cashAidReceipt = receipt.id;
    const RentalGameState::WalletValue after = life.Wallet();
    // The change runs later, while the live life goes on changing. It gets its own copy, taken
    // after both the credit and the mark, so that the two reach the profile together.
    auto snapshot = std::make_shared<RentalGameState>(life.Copy());
    Change(
        directory,
        [snapshot](LifeSaveProfile& profile) {
            LifeSaveStore::EmbedLife(profile, *snapshot, false);
            return true;
        },
        [directory, ref, receipt, before, after, previous,
         done = std::move(done)](const Outcome& outcome) {
            LifeGameSession* s = ref.get();
            if (!outcome.ok) {
                Warn("Saldo belum tersimpan. " + outcome.error);
                // Undone only while the life still bears this receipt's mark; otherwise the credit
                // is no longer the latest one and the wallet is left alone.
                if (s != nullptr && s->State().cashAidReceipt == receipt.id) {
                    RentalGameState& now = s->State();
                    RentalGameState::WalletValue wallet = now.Wallet();
                    // Takes off the difference instead of restoring `before`, which would also
                    // undo what was earned or spent meanwhile. With 20,000 before and 70,000
                    // after, a player who has since spent 5,000 goes from 65,000 to 15,000.
                    wallet.money -= after.money - before.money;
                    wallet.halalIncome -= after.halalIncome - before.halalIncome;
                    wallet.haramIncome -= after.haramIncome - before.haramIncome;
                    now.SetWallet(wallet);
                    // With the old mark back, the receipt still in the profile counts as unpaid
                    // and the next claim pays it.
                    now.cashAidReceipt = previous;
                    s->Refresh();
                }
                done(false, kNotCredited);
                return;
            }
            if (s != nullptr)
                s->Refresh();
            // Only now that the life with its mark is written may the receipt go. Clearing it
            // earlier could lose the aid if the life's write failed.
            ClearReceipt(directory, receipt.id);
            done(true, Paid(receipt.amount));
        });
}

}  // namespace

void CashAidRewards::Credit(Done done) {
    LifeSaveStore store = LifeSaveStore::Default();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    Credit(store, LifeGameSession::FindInScene(scenes.activeScene()), std::move(done));
}

void CashAidRewards::Credit(LifeSaveStore& store, LifeGameSession* session, Done done) {
    const bool scene = session != nullptr;
    // The mark and the new id are taken now and captured by value, so the change does not have to
    // reach into the session when it runs.
    const std::string mark = scene ? session->State().cashAidReceipt : std::string();
    const std::string fresh = engine::NewGuidN();
    SessionRef ref = session;
    const std::string directory = store.Directory();
    Change(
        directory,
        [scene, mark, fresh](LifeSaveProfile& profile) {
            std::optional<CashAidReceipt> receipt = profile.Pending();
            // With a scene life its own mark counts, since the stored life may lag behind it.
            // Without one the mark is read from the stored life, if there is one.
            const std::string held = scene || !profile.HasLife()
                                         ? mark
                                         : LifeSaveStore::Parse(profile.life).cashAidReceipt;
            // A receipt the life already holds was paid: the new view starts its own.
            if (!receipt || receipt->id == held)
                receipt = CashAidReceipt{fresh, 0};
            // Compared by subtraction, because adding first could overflow. The largest amount let
            // through is 2,147,433,647, which the 50,000 brings exactly to the limit.
            if (receipt->amount > kMaxCash - Amount)
                throw std::overflow_error("Jumlah bantuan melewati batas.");
            // Adverts add up while a receipt is unpaid: one of 50,000 becomes 100,000 under the
            // same id, and a single payment covers both.
            receipt->amount += Amount;
            profile.SetPending(receipt);
            profile.progressRevision = LifeSaveStore::NextRevision(profile.progressRevision);
            return true;
        },
        [directory, scene, ref, done = std::move(done)](const Outcome& outcome) {
            if (!outcome.ok) {
                Warn(outcome.error);
                done(false, "Hadiah belum dapat disimpan. Periksa ruang penyimpanan perangkat.");
                return;
            }
            // From here on the receipt is stored, so the credit is reported as ok even when the
            // payment fails; only the message differs.
            Done told = [done](bool ok, const std::string& message) {
                done(true, ok ? message
                              : "Hadiah tersimpan. Saldo akan diperbarui saat penyimpanan "
                                "tersedia.");
            };
            // The change above has just set a pending receipt, so there is one to dereference.
            const CashAidReceipt receipt = *outcome.profile.Pending();
            if (scene)
                PayInto(directory, ref, receipt, std::move(told));
            else
                ClaimStored(directory, std::move(told));
        });
}

void CashAidRewards::Claim(LifeSaveStore& store, LifeGameSession* session, Done done) {
    const std::string directory = store.Directory();
    if (session == nullptr) {
        ClaimStored(directory, std::move(done));
        return;
    }
    SessionRef ref = session;
    // Only a read: the receipt, if any, decides what the scene's life gets.
    Change(
        directory, [](LifeSaveProfile&) { return false; },
        [directory, ref, done = std::move(done)](const Outcome& outcome) {
            if (!outcome.ok) {
                Warn(outcome.error);
                done(false, kNotCredited);
                return;
            }
            const std::optional<CashAidReceipt> receipt = outcome.profile.Pending();
            if (!receipt) {
                done(true, "");
                return;
            }
            PayInto(directory, ref, *receipt, done);
        });
}

}  // namespace kv
