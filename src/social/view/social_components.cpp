#include "social/view/social_components.h"

#include "engine/scene/template_library.h"
#include "social/view/chat_dialog.h"
#include "social/view/mail_dialog.h"
#include "social/view/new_mail_number.h"
#include "social/view/player_clan_name.h"

namespace Vorn {

void RegisterSocialComponents(Engine::ComponentRegistry& registry) {
    registry.Add<PlayerClanName>("PlayerClanName");
    registry.Add<ChatDialog>("ChatDialog");
    registry.Add<ChatUnit>("ChatUnit");
    registry.Add<MailDialog>("MailDialog");
    registry.Add<MailListItemView>("MailListItemView");
    registry.Add<MailMessageInfoVIew>("MailMessageInfoVIew");
    registry.Add<NewMailNumber>("NewMailNumber");
}

}  // namespace Vorn
