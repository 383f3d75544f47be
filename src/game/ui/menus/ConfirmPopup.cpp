/*
 * Parks one action between the question and its answer; a new question replaces an action still
 * pending.
 */
#include "game/ui/menus/ConfirmPopup.h"

#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void ConfirmPopup::OnCreate() {
  if (Panel) Panel->SetActive(false);
}

void ConfirmPopup::Ask(const std::string& question, std::function<void()> onYes) {
  if (questionTxt) questionTxt->SetKeyOrText(question);
  onYes_ = std::move(onYes);
  if (Panel) Panel->SetActive(true);
}

void ConfirmPopup::Yes() {
  // Taken out and cleared before it runs, so an action that asks a further question keeps that
  // question's own action and panel.
  std::function<void()> action = std::move(onYes_);
  onYes_ = nullptr;
  if (Panel) Panel->SetActive(false);
  if (action) action();
}

void ConfirmPopup::No() {
  SoundManager::Click();
  onYes_ = nullptr;
  if (Panel) Panel->SetActive(false);
}

bool ConfirmPopup::isAsking() const { return Panel && Panel->activeSelf(); }
