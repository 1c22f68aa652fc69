;;; pendrel-test.el --- the Emacs file in Emacs itself  -*- lexical-binding: t -*-

;; pendrel-show, the reference at point, pendrel-search and a jump from its
;; lines. Run as
;;   emacs --batch -Q -l editors/pendrel.el -l pendrel-test.el -f ert-run-tests-batch-and-exit
;; with PENDREL_BINARY and PENDREL_MANUAL set.

(require 'ert)
(require 'pendrel)

(setq pendrel-program (getenv "PENDREL_BINARY")
      pendrel-manual-directory (getenv "PENDREL_MANUAL"))

(defun pendrel-test--output (&rest arguments)
  "What the program prints on standard output for ARGUMENTS in the manual folder."
  (with-temp-buffer
    (apply #'call-process pendrel-program nil (list t nil) nil "-C" pendrel-manual-directory arguments)
    (buffer-string)))

(ert-deftest pendrel-show-prints-the-passage-in-a-buffer-of-its-own ()
  (let ((buffer (pendrel-show "3.5.4(9)")))
    (with-current-buffer buffer
      (should (equal (buffer-name) "*pendrel 3.5.4(9)*"))
      (should (equal (buffer-string) (pendrel-test--output "--show" "3.5.4(9)")))
      (should (string-match-p "Paragraph 9 of subsection 3.5.4" (buffer-string)))
      (should buffer-read-only)
      (should (eq major-mode 'pendrel-passage-mode)))))

(ert-deftest pendrel-reference-at-point-takes-the-punctuation-away ()
  (with-temp-buffer
    (insert "See (3.5.4(9)), and [C3S5P2]; or nothing. (see 13.11.4(22/3)) A.18.2, N(2). 3.1(7.1)")
    (dolist (case '((6 . "3.5.4(9)") (22 . "C3S5P2") (32 . nil) (48 . "13.11.4(22/3)") (63 . "A.18.2")
                    (71 . "N(2)") (77 . "3.1(7.1)")))
      (goto-char (car case))
      (should (equal (pendrel-reference-at-point) (cdr case))))
    (goto-char 6)
    (with-current-buffer (progn (pendrel-show-at-point) (current-buffer))
      (should (equal (buffer-name) "*pendrel 3.5.4(9)*")))))

(defun pendrel-test--search (words)
  "The search buffer of WORDS once the search has ended."
  (let ((buffer (pendrel-search words)))
    (while (get-buffer-process buffer)
      (accept-process-output (get-buffer-process buffer) 1))
    buffer))

(ert-deftest pendrel-search-lists-the-hits-and-opens-their-passages ()
  (let* ((expected (pendrel-test--output "--search" "static"))
         (first (split-string (car (split-string expected "\n")) "\t"))
         (buffer (pendrel-test--search "static")))
    (with-current-buffer buffer
      (should (derived-mode-p 'compilation-mode))
      (should (string-match-p (regexp-quote expected) (buffer-string)))
      (goto-char (point-min))
      (re-search-forward (concat "^" (regexp-quote (car first)) "\t"))
      (let ((passage (pendrel-search-goto)))
        (with-current-buffer passage
          (should (equal (buffer-string) (pendrel-test--output "--show" (car first))))
          (should (equal (string-trim (buffer-substring (line-beginning-position) (line-end-position)))
                         (nth 1 first))))))
    ;; next-error walks the hits from the first.
    (let ((passage (with-current-buffer buffer (funcall next-error-function 1 t))))
      (should (equal (buffer-name passage) (format "*pendrel %s*" (car first)))))
    (let ((second (split-string (nth 1 (split-string expected "\n")) "\t"))
          (passage (with-current-buffer buffer (funcall next-error-function 1 nil))))
      (should (equal (buffer-name passage) (format "*pendrel %s*" (car second)))))))

(ert-deftest pendrel-search-of-a-phrase-that-is-nowhere ()
  (with-current-buffer (pendrel-test--search "\"no such phrase here\"")
    (goto-char (point-min))
    (should-not (re-search-forward "^[^\t\n]+\t" nil t))))

(ert-deftest pendrel-search-runs-nothing-that-is-typed ()
  ;; A program that writes down its arguments: each word, or quoted phrase,
  ;; is one argument, and the file that a command would make is not there.
  ;; The manual folder's name holds commands too.
  (let* ((scratch (make-temp-file "pendrel-test" t))
         (marker (expand-file-name "ran" scratch))
         (recorded (expand-file-name "arguments" scratch))
         (fake (expand-file-name "pendrel" scratch))
         (folder (expand-file-name (format "man`touch %s`ual $(touch %s) *" marker marker) scratch))
         (pendrel-program fake)
         (pendrel-manual-directory folder))
    (unwind-protect
        (progn
          (make-directory folder t)
          (with-temp-file fake
            (insert "#!/bin/sh\nprintf '%s\\n' \"$@\" > " (shell-quote-argument recorded) "\n"))
          (set-file-modes fake #o700)
          (dolist (case `((,(concat "static; touch " marker) "static;" "touch" ,marker)
                          (,(format "$(touch %s)" marker) "$(touch" ,(concat marker ")"))
                          (,(format "`touch %s`" marker) "`touch" ,(concat marker "`"))
                          ("it's" "it's")
                          ("*" "*")
                          (,(format "  \"two words\"  | touch %s \"open phrase" marker)
                           "two words" "|" "touch" ,marker "open phrase")))
            (when (file-exists-p recorded) (delete-file recorded))
            (when (file-exists-p marker) (delete-file marker))
            (pendrel-test--search (car case))
            (should (equal (cons (car case)
                                 (and (file-exists-p recorded)
                                      (with-temp-buffer
                                        (insert-file-contents recorded)
                                        (split-string (buffer-string) "\n" t))))
                           (cons (car case) (append (list "-C" folder "--search") (cdr case)))))
            (should-not (file-exists-p marker))))
      (delete-directory scratch t))))

(defun pendrel-test--term (words)
  "The terms buffer of WORDS once the program has ended."
  (let ((buffer (pendrel-term words)))
    (while (get-buffer-process buffer)
      (accept-process-output (get-buffer-process buffer) 1))
    buffer))

(ert-deftest pendrel-term-lists-the-references-and-opens-their-passages ()
  (let ((expected (pendrel-test--output "--term" "page" "footer"))
        (buffer (pendrel-test--term "page footer")))
    (should (string-prefix-p "page footer\t3.1(5)\n" expected))
    (with-current-buffer buffer
      (should (derived-mode-p 'compilation-mode))
      (should (string-match-p (regexp-quote expected) (buffer-string)))
      (goto-char (point-min))
      (re-search-forward "^page footer / kept off the screen\t")
      (with-current-buffer (pendrel-term-goto)
        (should (equal (buffer-name) "*pendrel 3.1(5)*"))
        (should (equal (buffer-string) (pendrel-test--output "--show" "3.1(5)")))))
    (let ((passage (with-current-buffer buffer (funcall next-error-function 1 t))))
      (should (equal (buffer-name passage) "*pendrel 3.1(5)*"))))
  ;; A word of no entry: no reference is listed.
  (with-current-buffer (pendrel-test--term "zebra")
    (goto-char (point-min))
    (should-not (re-search-forward "^[^\t\n]+\t" nil t))))

;;; pendrel-test.el ends here
