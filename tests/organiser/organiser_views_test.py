"""The organisers' event days, videos, vouchers and charts in a real browser: Debian's Chromium,
headless, driven by selenium, against the fairo-server binary (the harness of
organiser_page_test.py).

Usage: organiser_views_test.py SERVER APP [unittest arguments]
(Their screenshots are organiser_page_test.py's, with every other view's.)
"""

import datetime
import glob
import os
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as seen
from selenium.webdriver.support.ui import Select

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import organiser_page_test as harness  # noqa: E402

DEMO_MEDIA = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                          "server", "demo-media"))


def app_session(server, email, password="fairo-demo"):
    """(Authorization header, user id) of a participant signed in as the app does."""
    status, reply = server.app_sign_in(email, password)
    assert status == 200, reply
    return {"Authorization": "Bearer " + reply["bearer_token"]}, str(reply["data"]["id"])


class OrganiserViewsTest(harness.PageTestCase):
    """Signs in afresh for every test, as the page's own tests do."""

    def setUp(self):
        super().setUp()
        self.signed_in()

    def csp_violations(self):
        return [entry["message"] for entry in self.browser.get_log("browser")
                if "Content Security Policy" in entry["message"]]

    def test_an_uploaded_video_is_in_the_apps_video_booth(self):
        self.go("videos")
        self.wait_text("catalogue", "BRANCH CHEER")
        Select(self.find("video-category")).select_by_visible_text("A DAY IN A LIFE")
        self.find("video-description").send_keys("Lunch at the lake branch")
        self.find("video-file").send_keys(os.path.join(DEMO_MEDIA, "videos", "day-hill.mp4"))
        self.find("video-thumbnail").send_keys(os.path.join(DEMO_MEDIA, "thumbnails", "day-hill.png"))
        self.find("video-submit").click()
        self.wait_text("video-message", "Added “Lunch at the lake branch”", seconds=30)
        self.wait_text("catalogue", "Lunch at the lake branch")
        self.assertEqual(self.find("video-progress").get_attribute("value"), "100")

        token, user = app_session(self.server, "demo@fairo.test")
        status, reply = self.server.request("GET", "/admin/api/videos/" + user, headers=token)
        self.assertEqual(status, 200)
        added = [v for v in reply["data"] if v["description"] == "Lunch at the lake branch"]
        self.assertEqual(len(added), 1, reply)
        self.assertEqual(added[0]["type"], "A DAY IN A LIFE")
        self.assertTrue(added[0]["path"].startswith("media/uploads/"), added[0])
        self.assertEqual(self.csp_violations(), [])

    def test_a_video_described_again_and_removed_leaves_the_booth(self):
        self.go("videos")
        row = '#catalogue tr[data-video="8"]'
        self.wait_for(seen.presence_of_element_located((By.CSS_SELECTOR, row)))
        self.browser.find_element(By.CSS_SELECTOR, row + ' button[aria-label^="Edit"]').click()
        self.wait_for(seen.visibility_of_element_located((By.ID, "edit-form")))
        Select(self.find("edit-category")).select_by_visible_text("CEO")
        self.find("edit-description").clear()
        self.find("edit-description").send_keys("Square branch, the loud one")
        self.find("edit-submit").click()
        self.wait_text("catalogue", "Square branch, the loud one")
        ceo = self.find("category-ceo").find_element(By.XPATH, "..")
        self.assertIn("Square branch, the loud one", ceo.text)
        self.assertFalse(self.find("edit-form").is_displayed())

        self.browser.find_element(By.CSS_SELECTOR, row + ' button[aria-label^="Remove"]').click()
        self.wait_for(seen.alert_is_present()).accept()
        self.wait_text("message", "Removed “Square branch, the loud one”")
        self.assertNotIn("Square branch, the loud one", self.find("catalogue").text)
        token, user = app_session(self.server, "demo@fairo.test")
        _, reply = self.server.request("GET", "/admin/api/videos/" + user, headers=token)
        self.assertNotIn(8, [video["id"] for video in reply["data"]])

    def test_a_picture_that_is_svg_is_refused_with_a_message(self):
        self.go("videos")
        self.wait_text("catalogue", "BRANCH CHEER")
        before = self.find("catalogue").text
        svg = os.path.join(self.folder, "thumbnail.svg")
        with open(svg, "w") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>')
        self.find("video-description").send_keys("Never added")
        self.find("video-file").send_keys(os.path.join(DEMO_MEDIA, "videos", "day-hill.mp4"))
        self.find("video-thumbnail").send_keys(svg)
        self.find("video-submit").click()
        self.wait_text("video-message", "SVG, HTML and other markup are not accepted")
        self.assertEqual(self.find("catalogue").text, before)

    def test_changing_the_voucher_denominations_decides_the_next_voucher(self):
        self.go("days")
        self.wait_for(seen.presence_of_element_located((By.ID, "weight-350")))
        self.assertIn("Today is day 1 of 5", self.find("days-today").text)
        self.assertIn("Today", self.browser.find_element(By.CSS_SELECTOR, "#days-list li.current").text)
        for box in self.browser.find_elements(By.CSS_SELECTOR, "#weights-rows input"):
            box.clear()
            box.send_keys("0")
        self.find("weight-250").clear()
        self.find("weight-250").send_keys("9")
        self.wait_text("chance-250", "100.0%")
        self.find("weights-submit").click()
        self.wait_text("weights-message", "Saved")

        token, user = app_session(self.server, "demo3@fairo.test")
        status, reply = self.server.request("POST", "/admin/api/add-reward", {"user_id": user},
                                            headers=token)
        self.assertEqual(status, 200, reply)
        self.assertEqual(reply["data"]["amount"], 250)
        self.go("audit")
        self.wait_text("audit-rows", "voucher weights changed")
        self.go("days")
        self.wait_for(seen.presence_of_element_located((By.ID, "weight-250")))

        # Nothing left to draw: refused with a message, and the weights stay as they were.
        self.find("weight-250").clear()
        self.find("weight-250").send_keys("0")
        self.find("weights-submit").click()
        self.wait_text("weights-message", "The voucher weights were not changed")
        self.open("days")
        self.wait_for(lambda _: self.find("weight-250").get_attribute("value") == "9")

    def test_the_vouchers_export_downloads_as_csv(self):
        token, user = app_session(self.server, "demo2@fairo.test")
        status, reply = self.server.request("POST", "/admin/api/add-reward", {"user_id": user},
                                            headers=token)
        self.assertIn(status, (200, 409), reply)
        self.go("vouchers")
        self.wait_for(lambda _: self.find("vouchers-rows").get_attribute("innerText").count("Day") == 5)
        self.assertNotIn("Vouchers\t0", self.find("vouchers-total").text)
        downloads = os.path.join(self.folder, "downloads")
        os.makedirs(downloads, exist_ok=True)
        self.browser.execute_cdp_cmd("Page.setDownloadBehavior",
                                     {"behavior": "allow", "downloadPath": downloads})
        self.find("vouchers-export").click()
        self.wait_for(lambda _: glob.glob(os.path.join(downloads, "vouchers.csv")), seconds=20)
        with open(os.path.join(downloads, "vouchers.csv"), newline="") as csv:
            lines = csv.read().split("\r\n")
        self.assertEqual(lines[0], "email,name,day,date,amount,claimed at")
        self.assertTrue(any(line.startswith("demo2@fairo.test,Second Visitor,1,") for line in lines),
                        lines)

    def test_charts_are_drawn_by_the_page_as_svg(self):
        token, user = app_session(self.server, "demo@fairo.test")
        self.server.request("POST", "/admin/api/leaderboard",
                            {"user_id": user, "games": "3", "scores": "640"}, headers=token)
        self.go("charts")
        self.wait_for(lambda _: len(self.browser.find_elements(By.CSS_SELECTOR,
                                                               "#points-chart svg rect")) == 30)
        bars = self.browser.find_elements(By.CSS_SELECTOR, "#sign-ins-chart svg rect")
        self.assertEqual(len(bars), 24)
        hour = datetime.datetime.now().hour
        self.assertNotEqual(bars[hour].get_attribute("height"), "0")
        self.assertIn("Video booth", self.find("points-legend").text)
        self.assertEqual(self.csp_violations(), [])


if __name__ == "__main__":
    harness.SERVER, harness.APP = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
