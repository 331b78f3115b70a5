#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class PictureSquare;
class PictureUpload;
class Uploader;
struct AMFResult;

/// One account's logo: shown, replaced by an uploaded picture with "Change account logo", or removed with the
/// corner button. A removal that the service refuses is put back.
class AccountLogoView : public Container {
public:
    static constexpr double HEIGHT = 110;

    explicit AccountLogoView(const Ref<Account>& account);

    /// The address of an account's logo; empty for none.
    static std::string logoAddress(const Account& account);
    /// Takes the logo off at once and tells the service; a refusal puts it back. Both are announced.
    static void removeLogoOf(const Ref<Account>& account);

    const Ref<PictureSquare>& square() const { return _square; }
    const Ref<Button>& changeButton() const { return _change; }
    const Ref<Uploader>& uploader() const;
    void close();

protected:
    void build() override;

private:
    void choose();
    void onUploaded(const std::string& answer);
    void onLogoChanged(Id account);
    void loadLogo();

    Ref<Account> _account;
    Ref<PictureSquare> _square;
    Ref<Button> _change;
    Ref<PictureUpload> _upload;
};

} // namespace qb
