/*
 * Checks that ImagePrefetch, once started on a list of image resources, hands back images whose
 * pixels match a direct decode through fw::loadResource and fw::loadImage, in whatever order they
 * are taken. Each started entry is handed over once; a resource started twice serves two takes,
 * and any further take decodes on the spot. A failed load is held until the take of that resource
 * and raised there, with the same text a direct decode gives, while the takes around it still
 * succeed. A take observer runs for every take, including one that throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ImagePrefetch.h"
#include "resources/Resources.h"

namespace {

using fw::ImagePrefetch;
using fw::ImageResource;
using ::testing::HasSubstr;

// Path, number and type of each resource; the numbers are what failure messages and the take
// observer report.
constexpr ImageResource kSlide{"../resources/powerpoint800_600.jpg", 134, "IMAGE"};
constexpr ImageResource kGlow{"../resources/bloom2.png", 150, "IMAGE"};
constexpr ImageResource kMissing{"../resources/missing.png", 999, "IMAGE"};
// The head model's text, named as if it were a JPEG.
constexpr ImageResource kNotAnImage{"../resources/head.jpg", 130, "OBJ"};

// Reference pixels, loaded and decoded directly without any prefetch, so each prefetched result
// can be compared byte for byte.
std::vector<uint8_t> decodedOnTheSpot(const ImageResource& resource) {
  return fw::loadImage(fw::loadResource(resource.path, resource.number, resource.type))
      ->getPixels();
}

TEST(ImagePrefetch, HandsEachStartedDecodeOverOnceThenDecodesOnTheSpot) {
  ImagePrefetch prefetch;
  // The slide is started twice, so two decodes of it are pending alongside the glow.
  prefetch.start({kSlide, kSlide, kGlow});
  // Taken out of the started order, and the slide once more than it was started.
  const ImageResource takes[] = {kGlow, kSlide, kSlide, kSlide};
  std::vector<fw::ImageSourceRef> images;
  // The first two slide takes use the two started decodes and the third has none left, so it
  // decodes on the spot; all four must still match a direct decode.
  for (const ImageResource& resource : takes) {
    SCOPED_TRACE(resource.number);
    images.push_back(prefetch.take(resource));
    ASSERT_TRUE(images.back());
    EXPECT_EQ(images.back()->getPixels(), decodedOnTheSpot(resource));
  }
  // Widths tell the images apart: the glow comes back 256 pixels wide and the slide 800.
  EXPECT_EQ(images[0]->getWidth(), 256);
  EXPECT_EQ(images[1]->getWidth(), 800);
  // Every take returns its own image object, even for a resource started twice.
  EXPECT_NE(images[1], images[2]);
  EXPECT_NE(images[2], images[3]);
}

TEST(ImagePrefetch, WithNothingStartedEveryTakeDecodesOnTheSpot) {
  ImagePrefetch prefetch;
  // With no list started, a take still succeeds by decoding then.
  const fw::ImageSourceRef image = prefetch.take(kSlide);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getPixels(), decodedOnTheSpot(kSlide));
}

// One failing resource, whether it goes into the started list, and the text its error must carry.
struct FailureCase {
  const char* name;
  ImageResource resource;
  bool started;
  std::string message;
};

// The failure comes out of the take of its own resource, with the text a decode on the spot
// gives; the takes before and after it are not disturbed.
TEST(ImagePrefetch, AFailedDecodeIsRaisedAtItsOwnTake) {
  const FailureCase cases[] = {
      {"missing, started", kMissing, true, "Failed to load resource: #999 type: IMAGE"},
      {"missing, not started", kMissing, false, "Failed to load resource: #999 type: IMAGE"},
      {"not an image, started", kNotAnImage, true, "cannot load image '../resources/head.jpg'"},
      {"not an image, not started", kNotAnImage, false,
       "cannot load image '../resources/head.jpg'"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImagePrefetch prefetch;
    std::vector<ImageResource> started{kSlide, kGlow};
    // The failing resource goes between the slide and the glow, so its take falls between two
    // takes that must succeed.
    if (c.started) started.insert(started.begin() + 1, c.resource);
    // Starting must not throw even with a failing resource in the list.
    EXPECT_NO_THROW(prefetch.start(started));
    EXPECT_TRUE(prefetch.take(kSlide));
    // A missing resource must raise ResourceLoadExc with exactly the message; one that is not an
    // image must raise ImageIoExceptionFailedLoad whose text contains it. The number checks tie
    // each exception type to its case.
    try {
      prefetch.take(c.resource);
      ADD_FAILURE() << "no failure raised";
    } catch (const fw::ResourceLoadExc& e) {
      EXPECT_EQ(c.resource.number, kMissing.number);
      EXPECT_EQ(std::string(e.what()), c.message);
    } catch (const fw::ImageIoExceptionFailedLoad& e) {
      EXPECT_EQ(c.resource.number, kNotAnImage.number);
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    EXPECT_TRUE(prefetch.take(kGlow));
  }
}

// Starts three decodes, two of them failing, and never takes any; the test passes as long as the
// prefetch is destroyed without raising.
TEST(ImagePrefetch, DecodesNeverTakenEndWithThePrefetchFailuresIncluded) {
  ImagePrefetch prefetch;
  prefetch.start({kMissing, kSlide, kNotAnImage});
}

TEST(ImagePrefetch, TheObserverSeesEveryTakeBeforeItsOutcome) {
  ImagePrefetch prefetch;
  prefetch.start({kGlow});
  std::vector<int> seen;
  prefetch.setTakeObserver([&](const ImageResource& resource) { seen.push_back(resource.number); });
  prefetch.take(kGlow);
  prefetch.take(kSlide);
  EXPECT_THROW(prefetch.take(kMissing), fw::ResourceLoadExc);
  // 999 is recorded even though its take throws, so the observer runs before the outcome of the
  // decode.
  EXPECT_EQ(seen, (std::vector<int>{150, 134, 999}));
}

}  // namespace
