// The link index answers exactly as the line-by-line queries on the same
// content, for usual addresses, odd forms and addresses nobody has, and it is
// rebuilt when the content changes.

#include <gtest/gtest.h>

#include <filesystem>

#include "AreaFileGenerator.h"
#include "ModelFixture.h"
#include "model/AreaFileImage.h"
#include "core/IoError.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaQueries.h"
#include "model/LinkIndex.h"

namespace {

using Strings = std::vector<std::string>;

class LinkIndexTest : public ModelFixture {};

TEST_F(LinkIndexTest, AnswersAsTheQueriesDo) {
  // The fixture's system address 9:999/1 is the base here, so a bare 7 means 9:999/7. The area abd
  // links it in two states, and 9:999/07 differs from it in its digits alone.
  WriteAreaFile(
      "; comment 7\n"
      "EchoArea FIDO.RU p -x7 7.1 -p9:999/1\n"
      "EchoArea ABC p 7 8:100/2@fidonet\n"
      "EchoArea abd p 7 -z7 -xy.3\n"
      "EchoArea OTHER p 9:999/07 \"9:999/8\"\n"
      "EchoArea ABC p 9:888/10 -y10\n"
      "EchoArea EMPTY p\n"
      "LocalArea LOCAL p 7\n");
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  const Squish::LinkIndex index(table);
  EXPECT_EQ(index.AllLinks(), Squish::GetAllLinks());
  Strings asked = Squish::GetAllLinks();
  // None of these spellings stands in the file: 9:999/70 merely begins like a link, and 8:100/2
  // lacks the @fidonet it was written with.
  asked.insert(asked.end(), {"9:999/70", "9:999/7.0", "8:100/2", "nonsense", ""});
  for (const std::string& address : asked) {
    EXPECT_EQ(index.LinkedEchos(address), Squish::GetLinkedEchos(image, address)) << address;
  }
  // A fixed list as well, since two readings could agree and both be wrong. FIDO.RU comes last
  // though it is first in the file, and the LOCAL line with its 7 gives no entry.
  EXPECT_EQ(index.LinkedEchos("9:999/7"), (Strings{"  ABC", "  abd", "- abd", "R FIDO.RU"}));
}

TEST_F(LinkIndexTest, AgreesOnAGeneratedHubFile) {
  AreaFileGenerator::Options options;
  options.areas = 300;
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  WriteAreaFile(AreaFileGenerator::Generate(options));
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  const Squish::AreaTable table(image);
  const Squish::LinkIndex index(table);
  ASSERT_EQ(index.AllLinks(), Squish::GetAllLinks());
  // Without a lower bound the loop below could pass on a nearly empty list.
  ASSERT_GT(index.AllLinks().size(), 40u);
  for (const std::string& address : index.AllLinks()) {
    ASSERT_EQ(index.LinkedEchos(address), Squish::GetLinkedEchos(image, address)) << address;
  }
}

TEST_F(LinkIndexTest, TheSnapshotIsKeptOnlyForTheSameContent) {
  using Squish::AreaFileSnapshot;
  WriteAreaFile("EchoArea A p 7\n");
  const Squish::LinkIndex& first = AreaFileSnapshot::Current().Links();
  // The same object, not just an equal one: a second look at unchanged content builds no new
  // index.
  EXPECT_EQ(&AreaFileSnapshot::Current().Links(), &first);
  EXPECT_EQ(first.LinkedEchos("9:999/7"), Strings{"  A"});

  // Same size, same second: only the bytes tell the new content.
  WriteAreaFile("EchoArea A p -x7\n");
  // Checked by its answer, as a new index could lie at the old one's address.
  EXPECT_EQ(AreaFileSnapshot::Current().Links().LinkedEchos("9:999/7"), Strings{"R A"});

  // An image adopted after saving is the next look's content.
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  image.ChangeInFile(2, "A", "EchoArea A p 8");
  // Saved first, so that the file and the adopted image agree at the next look.
  image.Save();
  AreaFileSnapshot::Adopt(std::move(image));
  const Squish::LinkIndex& adopted = AreaFileSnapshot::Current().Links();
  EXPECT_EQ(adopted.AllLinks(), Strings{"9:999/8"});
  EXPECT_EQ(&AreaFileSnapshot::Current().Links(), &adopted);

  // A kept snapshot does not stand in for a file that is gone.
  std::filesystem::remove(SelfVar::AreaFile);
  EXPECT_THROW(AreaFileSnapshot::Current(), Basic::IoError);
}

}  // namespace
