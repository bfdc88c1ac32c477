#pragma once
// What a request does: its subscription changes, made with the model's own
// link edits (so the area file ends as the tool's add-link, remove-link and
// set-state would leave it), and the reply.

#include <string>
#include <vector>

#include "areafix/Links.h"
#include "areafix/ReplyTexts.h"
#include "areafix/Request.h"
#include "model/AreaFileImage.h"

namespace AreaFix {

// Makes every change of the request on Image (nothing is written) and
// returns the reply's lines. A link is subscribed only to areas of its
// groups; a pattern that matches every area is refused; no area is created
// or removed. %PAUSE disconnects the subscriptions in the normal state
// (those the sysop made read-only or write-only stay so); %RESUME makes the
// disconnected ones normal again.
std::vector<std::string> RunRequest(Squish::AreaFileImage& image, const Link& link,
                                    const Request& request, const ReplyCoding& coding);

}  // namespace AreaFix
