/*
 * Shows the rating question, carries out the answer and can turn the same dialog into a thank-you.
 * Rating now and never both clear the flag in the shared record and save it, while later changes
 * only the separate prompt settings.
 */
#include "menus/RateUsDialogBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UILabel.h"
#include "record/RatingPromptSettings.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

void RateUsDialogBehavior::show() {
  if (!anim) return;
  // Puts the question back before the dialog appears, since it may still hold the thanks from an
  // earlier rating.
  showQuestion(true);
  ScreenBehavior::show();
}

void RateUsDialogBehavior::showQuestion(bool question) {
  // The question's texts are the scene's; they are kept to come back after a thanks.
  if (m_title.empty() && txtTitle) m_title = txtTitle->text;
  // Copied only while empty; otherwise a call made after the thanks would store the thanks as the
  // question.
  if (m_text.empty() && txtText) m_text = txtText->text;
  if (txtTitle) txtTitle->text = question ? m_title : kThanksTitle;
  if (txtText) txtText->text = question ? m_text : kThanksText;
  for (const Ref<SceneObject>& b : answerButtons) {
    if (b) b->setActive(question);
  }
  if (btnThanks) btnThanks->setActive(!question);
}

void RateUsDialogBehavior::rateNow() {
  if (!storeLink.empty()) (void)Services::linkOpener().openURL(storeLink);
  UserLocalData::getInstance().willAskForRate = false;
  RecordStore::saveOrLog();
  // Without this button there would be no OK to close the thanks, so the dialog hides at once.
  if (btnThanks) {
    showQuestion(false);
  } else {
    hide();
  }
}

void RateUsDialogBehavior::rateLater() {
  RatingPromptSettings settings = RatingPromptSettings::loadOrDefault();
  settings.later();
  (void)settings.saveOrLog();
  hide();
}

void RateUsDialogBehavior::neverRate() {
  UserLocalData::getInstance().willAskForRate = false;
  RecordStore::saveOrLog();
  hide();
}
