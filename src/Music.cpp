// The track and the three levels every frame is coloured by.
#include "QuillmereApp.h"
#include "audio/Context.h"

using namespace fw;

void QuillmereApp::startMusic() {
  audio::SourceFileRef sourceFile =
      audio::load(loadResource("../resources/wikistep2.mp3", 129, "MP3"), 0);
  mVoice = audio::Voice::create(sourceFile, audio::Voice::Options());
  mVoice->start();
  mVoice->setVolume(0.9f);
  audio::Context* context = audio::master();
  mPlayerNode = mVoice->getInputNode();
  // The monitor listens to the decoded track before the voice's volume.
  mSpectrumNode =
      context->makeNode(new audio::MonitorSpectralNode(audio::MonitorSpectralNode::Format()));
  mPlayerNode >> mSpectrumNode;
}

void QuillmereApp::updateLevels() {
  mSpectrum = mSpectrumNode->getMagSpectrum();
  // A window shorter than 244 frames would leave some bins out: those levels stay silent.
  const auto bin = [this](size_t k) { return k < mSpectrum.size() ? mSpectrum[k] : 0.0f; };
  mBass = bin(1) * 5;
  mMid = bin(83) * 7;
  mHigh = bin(121) * 20;
}
