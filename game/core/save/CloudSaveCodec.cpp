/*
 * Turns a profile into the size-capped bytes of the cloud copy and back, in the same payload
 * encoding the local save uses; both directions validate, so an invalid profile is neither encoded
 * nor returned.
 */
#include "game/core/save/CloudSaveCodec.h"

#include "game/core/save/SaveError.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/save/SavePayload.h"
#include "game/core/save/SaveValidator.h"

namespace kv {

engine::Bytes CloudSaveCodec::EncodeCloud(const LifeSaveProfile& profile) {
    SaveValidator::ValidateProfile(profile);
    // The offline aid is due on this device only; it never travels.
    LifeSaveProfile travelling = profile;
    travelling.offlineAidDueUtcTicks = 0;
    engine::Bytes bytes = SavePayload::Encode(travelling);
    // The cap counts the encoded bytes: 3,145,728 still passes, one byte more throws.
    if (bytes.size() > MaxCloudBytes)
        throw SaveError::Invalid(TooLargeToUploadMessage);
    return bytes;
}

LifeSaveProfile CloudSaveCodec::DecodeCloud(engine::ByteView bytes) {
    if (bytes.size() > MaxCloudBytes)
        throw SaveError::Invalid(TooLargeDownloadMessage);
    // The magic decides before anything is inflated.
    if (SavePayload::ReadMagic(bytes) != SavePayload::ProfileMagic)
        throw SaveError::Invalid(UnknownCloudFormatMessage);
    const SavePayload::Decoded payload = SavePayload::Decode(bytes);
    LifeSaveProfile profile = SaveMigration::ParseProfile(payload.text);
    // Parsing the profile leaves its life as unread text, so the life needs this check of its own.
    SaveMigration::ValidateLife(profile);
    return profile;
}

}  // namespace kv
