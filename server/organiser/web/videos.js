// The video booth's catalogue: each category's videos with their views and likes; a video
// added (uploaded with a progress bar), described again or removed.
"use strict";

(() => {
  const { $, addView, call, form, upload, say, cell, clear, element, tell } = Organiser;
  const number = new Intl.NumberFormat("en");
  let largestUpload = 0;

  function mebibytes(bytes) {
    return Math.floor(bytes / (1024 * 1024)) + " MiB";
  }

  // A row's button, named with its video for screen readers.
  function button(text, label, action) {
    const made = element("button", "small", text);
    made.type = "button";
    made.setAttribute("aria-label", label);
    made.addEventListener("click", action);
    return made;
  }

  function categoryTable(category) {
    const section = element("section", "category");
    const heading = element("h3", "", category.category);
    heading.id = "category-" + category.category.toLowerCase().replace(/ /g, "-");
    section.appendChild(heading);
    if (category.videos.length === 0) {
      section.appendChild(element("p", "hint", "No video in this category yet."));
      return section;
    }
    const wrap = element("div", "table-wrap");
    const table = element("table", "stack videos");
    table.setAttribute("aria-labelledby", heading.id);
    const head = table.createTHead().insertRow();
    for (const [text, className] of [["Thumbnail", ""], ["Description", ""], ["Views", "number"],
      ["Likes", "number"], ["Actions", ""]]) {
      const th = element("th", className, text);
      th.scope = "col";
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const video of category.videos) {
      const row = body.insertRow();
      row.dataset.video = video.id;
      const picture = element("img", "thumbnail");
      picture.src = video.thumbnail;
      picture.alt = "";
      picture.width = 96;
      picture.height = 54;
      cell(row, "", "", "Thumbnail").appendChild(picture);
      cell(row, video.description, "description", "Description");
      cell(row, number.format(video.views), "number", "Views");
      cell(row, number.format(video.likes), "number", "Likes");
      const actions = cell(row, "", "actions", "Actions");
      actions.appendChild(button("Edit", "Edit " + video.description,
        () => startEdit(video, category.category)));
      actions.appendChild(button("Remove", "Remove " + video.description, () => remove(video)));
    }
    wrap.appendChild(table);
    section.appendChild(wrap);
    return section;
  }

  async function load() {
    try {
      const data = (await call("GET", "videos")).data;
      largestUpload = data.largest_upload;
      $("video-limit").textContent = "The video and thumbnail together may be up to " +
        mebibytes(largestUpload) + ".";
      // The booth's categories, as the server names them.
      for (const id of ["video-category", "edit-category"]) {
        const select = $(id);
        const chosen = select.value;
        clear(select);
        for (const category of data.categories) {
          select.appendChild(element("option", "", category.category));
        }
        select.value = chosen || data.categories[0].category;
      }
      const catalogue = $("catalogue");
      clear(catalogue);
      for (const category of data.categories) {
        catalogue.appendChild(categoryTable(category));
      }
    } catch (error) {
      say(error.message, true);
    }
  }

  function showProgress(share) {
    const percent = Math.round(share * 100);
    $("video-progress").value = percent;
    $("video-progress-text").textContent = percent + "%";
  }

  async function add(event) {
    event.preventDefault();
    const video = $("video-file").files[0];
    const thumbnail = $("video-thumbnail").files[0];
    if (!video || !thumbnail) {
      return tell("video-message", "Choose a video file and a thumbnail picture.", true);
    }
    if (video.size + thumbnail.size > largestUpload) {
      return tell("video-message", "The files are larger than the " + mebibytes(largestUpload) +
        " an upload may be; nothing was sent.", true);
    }
    const body = new FormData();
    body.append("category", $("video-category").value);
    body.append("description", $("video-description").value);
    body.append("video", video);
    body.append("thumbnail", thumbnail);
    $("video-submit").disabled = true;
    $("video-progress-row").hidden = false;
    showProgress(0);
    tell("video-message", "Uploading…");
    try {
      await upload("videos", body, showProgress);
      tell("video-message", "Added “" + $("video-description").value + "” to " + $("video-category").value + ".");
      $("video-form").reset();
      await load();
    } catch (error) {
      tell("video-message", error.status === 413
        ? "The upload is larger than " + mebibytes(largestUpload) + "; nothing was added."
        : error.message, true);
    } finally {
      $("video-submit").disabled = false;
      $("video-progress-row").hidden = true;
    }
  }

  function startEdit(video, category) {
    $("edit-form").hidden = false;
    $("edit-id").value = video.id;
    $("edit-category").value = category;
    $("edit-description").value = video.description;
    tell("edit-message", "");
    $("edit-title").focus();
  }

  async function saveEdit(event) {
    event.preventDefault();
    try {
      await call("POST", "videos/edit", form({
        id: $("edit-id").value,
        category: $("edit-category").value,
        description: $("edit-description").value,
      }));
      $("edit-form").hidden = true;
      say("The video was changed.");
      await load();
    } catch (error) {
      tell("edit-message", error.message, true);
    }
  }

  async function remove(video) {
    if (!window.confirm("Remove “" + video.description + "” from the booth?")) {
      return;
    }
    try {
      await call("POST", "videos/remove", form({ id: video.id }));
      say("Removed “" + video.description + "”.");
      await load();
    } catch (error) {
      say(error.message, true);
    }
  }

  addView("videos", { show: load });

  document.addEventListener("DOMContentLoaded", () => {
    $("video-form").addEventListener("submit", add);
    $("edit-form").addEventListener("submit", saveEdit);
    $("edit-cancel").addEventListener("click", () => {
      $("edit-form").hidden = true;
    });
  });
})();
