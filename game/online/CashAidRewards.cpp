#include "game/online/CashAidRewards.h"

#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/base/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

namespace {

constexpr const char* kLog = "[Bantuan Tunai] ";
constexpr std::int32_t kMaxCash = std::numeric_limits<std::int32_t>::max();

// The life a receipt is paid into: the scene's own, or the stored one.
class AidLife {
public:
    AidLife(LifeSaveStore& store, LifeGameSession* session) : session_(session) {
        if (session_ == nullptr && store.Exists())
            stored_ = store.Load();
    }
    RentalGameState* Get() {
        if (session_ != nullptr)
            return &session_->State();
        return stored_ ? &*stored_ : nullptr;
    }

private:
    LifeGameSession* session_;
    std::optional<RentalGameState> stored_;
};

void SaveLife(LifeSaveStore& store, LifeGameSession* session, RentalGameState& life) {
    if (session == nullptr) {
        store.Save(life);
        return;
    }
    if (!session->TrySave())
        throw std::runtime_error("Saldo belum tersimpan.");
    session->Refresh();
}

}  // namespace

bool CashAidRewards::Credit(std::string& message) {
    LifeSaveStore store = LifeSaveStore::Default();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    return Credit(store, LifeGameSession::FindInScene(scenes.activeScene()), message);
}

bool CashAidRewards::Credit(LifeSaveStore& store, LifeGameSession* session, std::string& message) {
    try {
        const std::optional<CashAidReceipt> pending = store.ReadProfile().Pending();
        AidLife life(store, session);
        CashAidReceipt receipt;
        if (pending && life.Get() != nullptr && life.Get()->cashAidReceipt == pending->id)
            store.WritePending(std::nullopt);
        else if (pending)
            receipt = *pending;
        if (receipt.id.empty())
            receipt = CashAidReceipt{engine::NewGuidN(), 0};
        if (receipt.amount > kMaxCash - Amount)
            throw std::overflow_error("Jumlah bantuan melewati batas.");
        receipt.amount += Amount;
        store.WritePending(receipt);
    } catch (const std::exception& e) {
        engine::Log::Warning(kLog + std::string(e.what()));
        message = "Hadiah belum dapat disimpan. Periksa ruang penyimpanan perangkat.";
        return false;
    }
    if (!Claim(store, session, message))
        message = "Hadiah tersimpan. Saldo akan diperbarui saat penyimpanan tersedia.";
    return true;
}

bool CashAidRewards::Claim(LifeSaveStore& store, LifeGameSession* session, std::string& message) {
    message.clear();
    std::optional<CashAidReceipt> receipt;
    try {
        receipt = store.ReadProfile().Pending();
        if (!receipt)
            return true;
        AidLife aid(store, session);
        RentalGameState* life = aid.Get();
        if (life == nullptr || life->vitals.IsDead()) {
            message = "Bantuan tersimpan untuk permainan berikutnya.";
            return true;
        }
        if (life->cashAidReceipt != receipt->id) {
            const RentalGameState::WalletValue wallet = life->Wallet();
            const std::string previous = life->cashAidReceipt;
            if (static_cast<std::int64_t>(life->money) + life->IncomeCredit(receipt->amount) >
                kMaxCash)
                throw std::overflow_error("Saldo melewati batas.");
            life->CreditIncome(receipt->amount, false, true);
            life->cashAidReceipt = receipt->id;
            try {
                SaveLife(store, session, *life);
            } catch (...) {
                life->SetWallet(wallet);
                life->cashAidReceipt = previous;
                throw;
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(kLog + std::string(e.what()));
        message = "Bantuan tersimpan, saldo belum diperbarui.";
        return false;
    }
    message = "Bantuan " + LifeGameSession::Rupiah(receipt->amount) + " masuk ke saldo!";
    // The life holds the receipt's id now, so a receipt left behind is only cleared, never paid
    // again: the player is told what he got, and the next claim clears it.
    try {
        store.WritePending(std::nullopt);
    } catch (const std::exception& e) {
        engine::Log::Warning(kLog + std::string(e.what()));
    }
    return true;
}

}  // namespace kv
