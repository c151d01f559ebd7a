// The worksheet's form on the page: the picture's place and clock, the dates offered (today
// and the year's equinoxes and solstices), the stick's height, the paper and the table; the
// program writes the PDF (and the CSV) and hands them over as downloads. A refused value is
// shown in the form, which stays open to be answered again. ?stick-cm=, ?paper= and ?table=
// preset the form.
(function () {
  const query = new URLSearchParams(location.search);
  function text(tag, words, attributes) {
    const element = document.createElement(tag);
    if (words) element.textContent = words;
    // (No destructuring here: the optimiser of Debian's emscripten mangles it.)
    for (const name of Object.keys(attributes || {})) element.setAttribute(name, attributes[name]);
    return element;
  }
  function openForm() {
    const today = new Date();
    const words = JSON.parse(UTF8ToString(_umbro_web_worksheet_form(today.getFullYear(), today.getMonth() + 1, today.getDate())));
    let dialog = document.getElementById("blatt");
    if (dialog) dialog.remove();
    dialog = text("dialog", "", { id: "blatt", "aria-labelledby": "blatt-title" });
    const form = text("form", "", { method: "dialog" });
    form.append(text("h2", words.title, { id: "blatt-title" }));
    form.append(text("p", words.place + ": " + words.placeText, { id: "blatt-ort" }));
    const dates = text("fieldset", "", { id: "blatt-daten" });
    dates.append(text("legend", words.dates));
    words.offered.forEach((d, i) => {
      const label = text("label");
      const box = text("input", "", { type: "checkbox", value: d.year + "-" + d.month + "-" + d.day });
      box.checked = i === 0;
      const day = String(d.day).padStart(2, "0"), month = String(d.month).padStart(2, "0");
      label.append(box, " " + d.label + " (" + d.year + "-" + month + "-" + day + ")");
      dates.append(label, text("br"));
    });
    form.append(dates);
    const stickLabel = text("label", words.stick + " ");
    const stick = text("input", "", { id: "blatt-stab", type: "text", inputmode: "decimal", size: "6" });
    stick.value = query.get("stick-cm") || "5";
    stickLabel.append(stick);
    const paperLabel = text("label", " " + words.paper + " ");
    const paper = text("select", "", { id: "blatt-papier" });
    paper.append(text("option", "A4", { value: "a4" }), text("option", "Letter", { value: "letter" }));
    paper.value = query.get("paper") === "letter" ? "letter" : "a4";
    paperLabel.append(paper);
    const tableLabel = text("label");
    const table = text("input", "", { id: "blatt-tabelle", type: "checkbox" });
    table.checked = query.has("table");
    tableLabel.append(table, " " + words.table);
    const refusal = text("p", "", { id: "blatt-fehler", role: "alert" });
    const buttons = text("div", "", { class: "buttons" });
    const ok = text("button", words.ok, { id: "blatt-ok", type: "button" });
    const close = text("button", words.cancel, { id: "blatt-zu", value: "zu" });
    buttons.append(ok, close);
    form.append(text("p"), stickLabel, paperLabel, text("p"), tableLabel, refusal, buttons);
    dialog.append(form);
    document.body.append(dialog);
    ok.addEventListener("click", () => {
      const chosen = [...dates.querySelectorAll("input:checked")].map((b) => b.value.split("-").map(Number));
      if (chosen.length === 0) chosen.push([today.getFullYear(), today.getMonth() + 1, today.getDate()]);
      const year = chosen[0][0], month = chosen[0][1], day = chosen[0][2];
      const further = chosen.slice(1).filter((c) => c[0] === year).map((c) => c[1] + "-" + c[2]);
      const request = "year=" + year + "&month=" + month + "&day=" + day + (further.length ? "&dates=" + further.join(",") : "") +
                      "&stick-cm=" + encodeURIComponent(stick.value) + "&paper=" + paper.value + (table.checked ? "&table=1" : "");
      const length = lengthBytesUTF8(request) + 1, at = _malloc(length);
      stringToUTF8(request, at, length);
      const answer = UTF8ToString(_umbro_web_worksheet(at));
      _free(at);
      refusal.textContent = answer;
      if (answer === "") dialog.close("ok");
      else stick.focus();
    });
    dialog.showModal();
  }
  Module.umbroWorksheetForm = openForm;
})();
